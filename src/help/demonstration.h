#pragma once
#include <QObject>

#include <memory>

#include "demosession.h"

class TDynamicHelpThread;

// A running demonstration: its thread and the user-interface side it drives. Destroying it ends the run and gives the
// user's document back.
class TDemonstration : public QObject {
    Q_OBJECT
public:
    // Null when `number` names no demonstration.
    static std::unique_ptr<TDemonstration> start(int number, const TMessageBundle& bundle, TDocument& document,
                                                 TDemoDesk desk, QWidget* window);
    ~TDemonstration() override;

    [[nodiscard]] TDemoSession& session() { return *session_; }
    [[nodiscard]] TDynamicHelpThread& thread() { return *thread_; }
    [[nodiscard]] bool running() const;

signals:
    // The thread ended; the owner may destroy the demonstration now.
    void ended();

private:
    TDemonstration() = default;

    std::unique_ptr<TDemoSession> session_;
    std::unique_ptr<TDynamicHelpThread> thread_;
};
