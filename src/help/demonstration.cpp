/*
 * Owns a demonstration's session and thread: start builds the session, asks makeDemonstration for
 * a thread driving it and starts it, and the destructor aborts and waits for the thread before the
 * session goes.
 */
#include "demonstration.h"

#include <QCoreApplication>

#include "dynamichelp.h"

std::unique_ptr<TDemonstration> TDemonstration::start(int number, const TMessageBundle& bundle, TDocument& document,
                                                      TDemoDesk desk, QWidget* window)
{
    std::unique_ptr<TDemonstration> demo(new TDemonstration);
    demo->session_ = std::make_unique<TDemoSession>(bundle, document, std::move(desk), window);
    demo->thread_ = makeDemonstration(number, *demo->session_);
    // The session already made is destroyed with `demo`, whose destructor resets it.
    if (demo->thread_ == nullptr)
        return nullptr;
    // Queued, so `ended` is emitted from this object's event loop rather than from the finishing
    // worker thread.
    connect(demo->thread_.get(), &QThread::finished, demo.get(), &TDemonstration::ended, Qt::QueuedConnection);
    demo->thread_->start();
    return demo;
}

TDemonstration::~TDemonstration()
{
    if (thread_ != nullptr) {
        thread_->abort();
        // The thread may wait for a call on this thread: keep serving them until it has gone.
        while (!thread_->wait(10))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The thread is released before the session because it was made with a reference to the
    // session.
    thread_.reset();
    session_.reset();
}

bool TDemonstration::running() const
{
    return thread_ != nullptr && thread_->isRunning();
}
