/*
 * Builds the step-by-step tour window and ties its buttons to the controller callbacks held in
 * TStepActions. showStep is the one place where the page, the Previous and Next enabling and the
 * shown motive range change, and it stops any playback first. The play buttons derive their motive
 * range from the current step_. start resets to the first page and places the window only when it
 * is not already visible.
 */
#include "stepform.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

#include "helpfolders.h"
#include "ui/messagebundleunit/messagebundle.h"

// Each page is about its motive, seen with what surrounds it: the phrase, then the sentence it completes.
const std::array<TMotiveRange, TStepForm::STEP_COUNT> TStepForm::STEP_RANGES = {{
    {0, 1}, {0, 2}, {2, 1}, {0, 4}, {4, 1}, {4, 2}, {6, 1}, {0, 8},
}};

TStepForm::TStepForm(const TMessageBundle& bundle, TStepActions actions, QWidget* parent)
    : QWidget(parent, Qt::Window), actions_(std::move(actions)), browser_(new QTextBrowser(this))
{
    setWindowTitle(helpText(bundle, "step by step help", "Step-by-step help"));
    setObjectName("stepForm");
    browser_->setObjectName("stepBrowser");
    browser_->setAccessibleName(helpText(bundle, "step by step", "Display step-by-step help"));

    previous_ = button("stepPrevious", helpText(bundle, "previous", "Previous"), 66);
    next_ = button("stepNext", helpText(bundle, "next", "Next"), 66);
    QPushButton* motive = button("stepPlayMotive", helpText(bundle, "play motive", "Play Motive"), 90);
    QPushButton* phrase = button("stepPlayPhrase", helpText(bundle, "play phrase", "Play Phrase"), 90);
    QPushButton* sentence = button("stepPlaySentence", helpText(bundle, "play sentence", "Play Sentence"), 100);
    // Not the fast menu's "Play all": the tour names its buttons in its own words.
    QPushButton* all = button("stepPlayAll", helpText(bundle, "step play all", "Play All"), 86);
    QPushButton* close = button("stepClose", helpText(bundle, "close", "Close"), 71);
    // Side by side under the browser; captions longer than the row (another language) widen the window.
    int x = MARGIN;
    // Buttons are placed in creation order, with Close last; the browser is no button and is
    // skipped. With the default widths the row ends at x 592, the window stays 605 wide, and Close
    // is then moved from 519 to the right edge at 525.
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        b->move(x, BUTTON_TOP);
        x += b->width() + BUTTON_GAP;
    }
    const int width = std::max(WIDTH, x - BUTTON_GAP + MARGIN);
    setFixedSize(width, HEIGHT);
    browser_->setGeometry(MARGIN, MARGIN, width - 2 * MARGIN, BROWSER_HEIGHT);
    close->move(width - MARGIN - close->width(), BUTTON_TOP);

    connect(previous_, &QPushButton::clicked, this, [this] { showStep(step_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showStep(step_ + 1); });
    connect(close, &QPushButton::clicked, this, [this] {
        actions_.stop();
        hide();
    });
    connect(motive, &QPushButton::clicked, this, [this] { actions_.play(step_, 1); });
    connect(phrase, &QPushButton::clicked, this, [this] {
        // Rounds the step down to the first motive of its phrase: step 5 plays motives 4 and 5.
        actions_.play(step_ / 2 * MOTIVES_PER_PHRASE, MOTIVES_PER_PHRASE);
    });
    connect(sentence, &QPushButton::clicked, this, [this] {
        // Step 5 gives 5 / 4 * 4 = 4, so motives 4 to 7 play.
        actions_.play(step_ / 4 * MOTIVES_PER_SENTENCE, MOTIVES_PER_SENTENCE);
    });
    connect(all, &QPushButton::clicked, this, [this] { actions_.playAll(); });
}

QPushButton* TStepForm::button(const char* name, const QString& text, int width)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAccessibleName(text);
    // Only the width follows the caption; the height is fixed so every button fits the row under
    // the browser.
    b->resize(std::max(width, b->sizeHint().width()), BUTTON_HEIGHT);
    return b;
}

void TStepForm::start()
{
    // The window is placed only while it is hidden, so a window the user has moved keeps its place
    // when start is called again.
    showStep(0);
    // At the bottom right of the main window, leaving the start of the period view and the tree in sight.
    if (QWidget* owner = parentWidget(); owner != nullptr && !isVisible())
        move(owner->mapToGlobal(QPoint(std::max(0, owner->width() - width() - 8), std::max(0, owner->height() - height() - 30))));
    show();
    raise();
    activateWindow();
}

void TStepForm::showStep(int step)
{
    // Out-of-range steps are ignored, so Previous on the first page or Next on the last changes
    // nothing.
    if (step < 0 || step >= STEP_COUNT)
        return;
    // Stops the old step's playback before the page changes, so no motive keeps playing under the
    // new page.
    actions_.stop();
    step_ = step;
    // Page files are numbered from 1: step 0 loads step1.html.
    browser_->setSource(QUrl::fromLocalFile(helpFile("stepbystep", QString("step%1.html").arg(step + 1))));
    previous_->setEnabled(step >= 1);
    next_->setEnabled(step < STEP_COUNT - 1);
    // Step 3 shows {0, 4}, the first four motives; this is the context the page talks about, not
    // the range a play button plays.
    const TMotiveRange range = STEP_RANGES[static_cast<std::size_t>(step)];
    actions_.show(range.first, range.count);
}
