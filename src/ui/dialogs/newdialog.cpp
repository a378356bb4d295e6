/*
 * Builds the "New" dialog: fixed-position frames for key, motive type, tempo, metre, letter
 * schemes, structure templates and a period outline. outline_ is the model. Control signals call
 * its editing methods, and as its listener the dialog refreshes through periodChanged,
 * sentenceChanged, sentenceSelected and phraseSelected. Those cascade into the phrase controls,
 * the sentence buttons and the read-only structure text. Signal blockers around list rebuilds keep
 * the refresh from echoing back into outline_. The getters read the panels and the metre combo
 * once the dialog is accepted.
 */
#include "newdialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "model/commonconsts.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/dialogs/keypanel.h"
#include "ui/dialogs/temppanel.h"
#include "ui/dialogs/zataktpanel.h"

namespace {

// In every row the phrase counts add up to the number of motive counts. For example, {3, 3} goes
// with six motive counts.
struct TTemplateRow {
    std::vector<int> phraseCounts;
    std::vector<int> motiveCounts;
};

const TTemplateRow TEMPLATES[] = {
    {{2, 2}, {2, 2, 2, 2}}, {{2, 2}, {4, 4, 4, 4}}, {{2, 2}, {3, 2, 2, 3}}, {{3, 3}, {3, 2, 3, 3, 2, 3}},
    {{2}, {2, 2}},          {{2}, {4, 4}},          {{3}, {3, 2, 3}},
};

QGroupBox* frame(QWidget* parent, const char* caption, int left, int top, int width, int height)
{
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(left, top, width, height);
    return box;
}

// Every button gets the same 75 by 25 size; only its position differs.
QPushButton* button(QWidget* parent, const char* caption, const char* name, int left, int top)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(left, top, 75, 25);
    return b;
}

// A control inside a frame or under a label is named by that caption, without its colon.
void nameAfter(QWidget* control, QString caption)
{
    // For example, "Sentences:" becomes "Sentences".
    if (caption.endsWith(':'))
        caption.chop(1);
    control->setAccessibleName(caption);
}

QLabel* label(QWidget* parent, const char* text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->move(left, top);
    return l;
}

}  // namespace

TNewDialog::TNewDialog(QWidget* owner, const TMessageBundle& bundle)
    : QDialog(owner), bundle_(bundle), outline_(bundle)
{
    setWindowTitle("New");
    setFixedSize(690, 608);
    // The controls stand at fixed pixel places: a compact font keeps their texts inside them.
    QFont compact = font();
    compact.setPixelSize(11);
    // Set before the controls exist, so every child inherits the 11-pixel font.
    setFont(compact);
    // Controls come first because buildLists fills the motive count and letter combos that
    // buildControls creates.
    buildControls();
    buildLists();

    for (const TRawPeriodData& t : templates_)
        templateList_->addItem(QString::fromStdString(t.structureText()));
    templateList_->setCurrentIndex(0);
    for (const TMeasure& m : metres_)
        metreList_->addItem(QString::number(m.beatsPerMeasure()) + "/" + (m.beatValue() == TICKS_PER_QUARTER ? "4" : "8"));
    metreList_->setCurrentIndex(0);
    for (const TRawLetterScheme& s : letterSchemes_)
        letterSchemeList_->addItem(QString::fromStdString(s.listText()));
    // Scheme 3 is A, B, B1, A1, the same letters the initial outline below receives.
    letterSchemeList_->setCurrentIndex(3);

    // This matches template 0 with scheme 3 applied, so the start state agrees with the selected
    // template and scheme rows.
    outline_.setStructure({2, 2}, {2, 2, 2, 2}, {SUFFIX_A, SUFFIX_B, SUFFIX_B1, SUFFIX_A1});
    outline_.selectSentence(0);
    outline_.selectPhrase(0);
    // The listener is attached after the first selections, and periodChanged then fills the lists
    // from the outline in one pass.
    outline_.setListener(this);
    periodChanged();
}

void TNewDialog::buildLists()
{
    // Combo row i stands for a count of i + 1, which the activation handler relies on.
    for (int i = 1; i <= 4; ++i)
        motiveCountList_->addItem(QString::number(i));
    for (int code = FIRST_LETTER; code <= LAST_LETTER; ++code) {
        // offeredLetters_ runs parallel to the combo rows, so row i is offeredLetters_[i].
        offeredLetters_.push_back(static_cast<std::uint8_t>(code));
        letterList_->addItem(QString::fromStdString(suffixDisplayName(code)));
    }
    for (const TTemplateRow& row : TEMPLATES) {
        TRawPeriodData t(bundle_);
        // Templates carry no letters; chooseTemplate applies the current letter scheme after
        // copying one.
        t.setStructure(row.phraseCounts, row.motiveCounts, {});
        templates_.push_back(t);
    }
    letterSchemes_ = {
        TRawLetterScheme({SUFFIX_A, SUFFIX_A1, SUFFIX_A2, SUFFIX_B}),
        TRawLetterScheme({SUFFIX_A, SUFFIX_B, SUFFIX_A, SUFFIX_B}),
        TRawLetterScheme({SUFFIX_A, SUFFIX_B, SUFFIX_C, SUFFIX_B1}),
        TRawLetterScheme({SUFFIX_A, SUFFIX_B, SUFFIX_B1, SUFFIX_A1}),
        TRawLetterScheme({SUFFIX_A, SUFFIX_B, SUFFIX_B1, SUFFIX_C}),
    };
    metres_ = {TMeasure(2, 120), TMeasure(3, 120), TMeasure(2, 60), TMeasure(3, 60)};
}

void TNewDialog::buildControls()
{
    QGroupBox* keyFrame = frame(this, "Key Signature:", 5, 5, 134, 118);
    keyPanel_ = new TKeyPanel(bundle_, keyFrame);
    keyPanel_->move(9, 18);
    // The key list is as wide as its longest name in this language; the metre frame, whose names are short, gives
    // up the room.
    const int wider = keyPanel_->width() - TKeyPanel::NARROWEST;
    keyFrame->resize(keyFrame->width() + wider, keyFrame->height());
    keyPanel_->setKey(TKey(1, true));

    QGroupBox* typeFrame = frame(this, "Motive Type:", 144 + wider, 5, 185, 118);
    zataktPanel_ = new TZataktPanel(bundle_, typeFrame);
    zataktPanel_->move(9, 18);
    zataktPanel_->setType(AMPHIBRACHYS, 1);

    QGroupBox* tempFrame = frame(this, "Temp:", 334 + wider, 5, 183, 118);
    tempPanel_ = new TTempPanel(bundle_, tempFrame);
    tempPanel_->move(9, 18);
    tempPanel_->setTemp(DEFAULT_TEMP);

    QGroupBox* metreFrame = frame(this, "Meater:", 522 + wider, 5, 163 - wider, 118);
    metreList_ = new QComboBox(metreFrame);
    metreList_->setObjectName("metreList");
    metreList_->setGeometry(9, 18, 145 - wider, 21);
    nameAfter(metreList_, metreFrame->title());
    // activated fires only on user choice, so the setCurrentIndex calls inside the choose methods
    // do not loop back.
    connect(metreList_, &QComboBox::activated, this, &TNewDialog::chooseMetre);

    QGroupBox* schemeFrame = frame(this, "Letter Schemes:", 5, 129, 294, 48);
    letterSchemeList_ = new QComboBox(schemeFrame);
    letterSchemeList_->setObjectName("letterSchemeList");
    letterSchemeList_->setGeometry(9, 19, 276, 21);
    nameAfter(letterSchemeList_, schemeFrame->title());
    connect(letterSchemeList_, &QComboBox::activated, this, &TNewDialog::chooseLetterScheme);
    QPushButton* apply = button(this, "Apply", "applyButton", 306, 152);
    // Re-applies the selected scheme, for instance after phrase letters were edited by hand.
    connect(apply, &QPushButton::clicked, this, [this] { chooseLetterScheme(letterSchemeList_->currentIndex()); });

    QGroupBox* templateFrame = frame(this, "Period Structure Templates:", 5, 183, 680, 48);
    templateList_ = new QComboBox(templateFrame);
    templateList_->setObjectName("templateList");
    templateList_->setGeometry(9, 19, 662, 21);
    nameAfter(templateList_, templateFrame->title());
    connect(templateList_, &QComboBox::activated, this, &TNewDialog::chooseTemplate);

    QGroupBox* structure = frame(this, "Period Structure:", 5, 237, 680, 326);
    QLabel* sentences = label(structure, "Sentences:", 9, 18);
    sentenceList_ = new QListWidget(structure);
    nameAfter(sentenceList_, sentences->text());
    sentenceList_->setObjectName("sentenceList");
    sentenceList_->setGeometry(9, 34, 240, 255);
    sentenceAdd_ = button(structure, "Add", "sentenceAdd", 255, 34);
    sentenceDelete_ = button(structure, "Delete", "sentenceDelete", 255, 62);
    sentenceUp_ = button(structure, "Move Up", "sentenceUp", 255, 90);
    sentenceDown_ = button(structure, "Move Down", "sentenceDown", 255, 118);

    QLabel* phrases = label(structure, "Phrases:", 337, 18);
    phraseList_ = new QListWidget(structure);
    nameAfter(phraseList_, phrases->text());
    phraseList_->setObjectName("phraseList");
    phraseList_->setGeometry(337, 34, 241, 255);
    phraseAdd_ = button(structure, "Add", "phraseAdd", 586, 34);
    phraseDelete_ = button(structure, "Delete", "phraseDelete", 586, 62);
    phraseUp_ = button(structure, "Move Up", "phraseUp", 586, 90);
    phraseDown_ = button(structure, "Move Down", "phraseDown", 586, 118);
    motiveCountLabel_ = label(structure, "Motive Count:", 586, 152);
    motiveCountList_ = new QComboBox(structure);
    motiveCountList_->setObjectName("motiveCountList");
    motiveCountList_->setGeometry(586, 168, 75, 21);
    nameAfter(motiveCountList_, motiveCountLabel_->text());
    letterLabel_ = label(structure, "Phrase Letter:", 586, 198);
    letterList_ = new QComboBox(structure);
    letterList_->setObjectName("phraseLetterList");
    letterList_->setGeometry(586, 214, 75, 21);
    nameAfter(letterList_, letterLabel_->text());

    QLabel* outline = label(structure, "Period Structure:", 9, 299);
    structureField_ = new QLineEdit(structure);
    structureField_->setObjectName("structureField");
    structureField_->setGeometry(104, 296, 570, 21);
    nameAfter(structureField_, outline->text());
    structureField_->setEnabled(false);

    QPushButton* ok = button(this, "OK", "okButton", 446, 574);
    QPushButton* cancel = button(this, "Cancel", "cancelButton", 528, 574);
    button(this, "Help", "helpButton", 610, 574);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(sentenceList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The guard skips the -1 the list reports when it has no current row.
        if (row >= 0)
            outline_.selectSentence(row);
    });
    connect(phraseList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            outline_.selectPhrase(row);
    });
    connect(sentenceAdd_, &QPushButton::clicked, this, [this] { outline_.addSentence(); });
    connect(sentenceDelete_, &QPushButton::clicked, this, [this] { outline_.deleteSentence(); });
    connect(sentenceUp_, &QPushButton::clicked, this, [this] { outline_.moveSentence(TRawPeriodData::UP); });
    connect(sentenceDown_, &QPushButton::clicked, this, [this] { outline_.moveSentence(TRawPeriodData::DOWN); });
    connect(phraseAdd_, &QPushButton::clicked, this, [this] { outline_.addPhrase(); });
    connect(phraseDelete_, &QPushButton::clicked, this, [this] { outline_.deletePhrase(); });
    connect(phraseUp_, &QPushButton::clicked, this, [this] { outline_.movePhrase(TRawPeriodData::UP); });
    connect(phraseDown_, &QPushButton::clicked, this, [this] { outline_.movePhrase(TRawPeriodData::DOWN); });
    connect(motiveCountList_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            outline_.setMotiveCount(index + 1);
    });
    connect(letterList_, &QComboBox::activated, this, [this](int index) {
        // The bounds check keeps a stale or -1 row from indexing past offeredLetters_.
        if (index >= 0 && index < static_cast<int>(offeredLetters_.size()))
            outline_.setPhraseLetter(offeredLetters_[static_cast<std::size_t>(index)]);
    });
}

void TNewDialog::chooseTemplate(int index)
{
    if (index < 0 || index >= static_cast<int>(templates_.size()))
        return;
    templateList_->setCurrentIndex(index);
    // The outline is replaced wholesale by a copy of the template, and the lists are rebuilt from
    // it.
    outline_ = templates_[static_cast<std::size_t>(index)];
    periodChanged();
    outline_.selectSentence(0);
    outline_.selectPhrase(0);
    // The template has no letters, so the currently chosen scheme is laid over it.
    chooseLetterScheme(letterSchemeList_->currentIndex());
}

void TNewDialog::chooseLetterScheme(int index)
{
    if (index < 0 || index >= static_cast<int>(letterSchemes_.size()))
        return;
    letterSchemeList_->setCurrentIndex(index);
    outline_.applyLetterScheme(letterSchemes_[static_cast<std::size_t>(index)]);
}

void TNewDialog::chooseMetre(int index)
{
    if (index < 0 || index >= static_cast<int>(metres_.size()))
        return;
    metreList_->setCurrentIndex(index);
    // The motive type panel is told the new metre, since its choices depend on it.
    zataktPanel_->setMeasure(metres_[static_cast<std::size_t>(index)]);
}

TKey TNewDialog::getKey() const
{
    return keyPanel_->getKey();
}

TMeasure TNewDialog::getMeasure() const
{
    const int index = metreList_->currentIndex();
    // With no row selected, the first metre is returned.
    return index < 0 ? metres_.front() : metres_[static_cast<std::size_t>(index)];
}

std::int16_t TNewDialog::getZatakt() const
{
    // The panel's value is narrowed to 16 bits for the caller.
    return static_cast<std::int16_t>(zataktPanel_->getZatakt());
}

int TNewDialog::getTemp() const
{
    return tempPanel_->getTemp();
}

void TNewDialog::periodChanged()
{
    {
        // The blocker stops clear and addItem from emitting currentRowChanged, which would call
        // selectSentence on the outline mid-rebuild.
        const QSignalBlocker quiet(sentenceList_);
        sentenceList_->clear();
        for (int i = 0; i < outline_.sentenceCount(); ++i)
            sentenceList_->addItem(QString::fromStdString(outline_.sentenceText(i)));
        sentenceList_->setCurrentRow(outline_.currentSentence());
    }
    // A rebuilt sentence list may select another sentence, so the phrase side is rebuilt too.
    sentenceChanged();
}

void TNewDialog::sentenceChanged()
{
    {
        const QSignalBlocker quiet(phraseList_);
        phraseList_->clear();
        for (const TRawPhrase& phrase : outline_.currentPhrases())
            phraseList_->addItem(QString::fromStdString(phrase.listText()));
        phraseList_->setCurrentRow(outline_.currentPhrase());
    }
    updatePhraseControls();
    updateSentenceButtons();
    updateStructureField();
}

void TNewDialog::sentenceSelected()
{
    {
        const QSignalBlocker quiet(sentenceList_);
        // The outline already holds this selection; the blocker keeps the row change from being
        // sent back to it.
        sentenceList_->setCurrentRow(outline_.currentSentence());
    }
    // A different sentence has different phrases, so the whole phrase side is redrawn.
    sentenceChanged();
}

void TNewDialog::phraseSelected()
{
    {
        const QSignalBlocker quiet(phraseList_);
        // Only the phrase changed, so the sentence buttons and sentence list stay as they are.
        phraseList_->setCurrentRow(outline_.currentPhrase());
    }
    updatePhraseControls();
    updateStructureField();
}

void TNewDialog::updateSentenceButtons()
{
    const int count = outline_.sentenceCount();
    const int current = outline_.currentSentence();
    // At most four sentences, and Delete keeps at least one. With three sentences and the last one
    // current, Down is off and Up is on.
    sentenceAdd_->setEnabled(count < 4);
    sentenceDelete_->setEnabled(current >= 0 && count > 1);
    sentenceUp_->setEnabled(current > 0);
    sentenceDown_->setEnabled(current >= 0 && current < count - 1);
}

void TNewDialog::updatePhraseControls()
{
    const TRawPhrase* phrase = outline_.phrase();
    const bool shown = phrase != nullptr;
    motiveCountLabel_->setVisible(shown);
    motiveCountList_->setVisible(shown);
    letterLabel_->setVisible(shown);
    letterList_->setVisible(shown);
    // With no phrase, the editors are hidden and Delete and the moves are off. Add is left as it
    // was.
    if (!shown) {
        phraseDelete_->setEnabled(false);
        phraseUp_->setEnabled(false);
        phraseDown_->setEnabled(false);
        return;
    }
    const int count = static_cast<int>(outline_.currentPhrases().size());
    const int current = outline_.currentPhrase();
    phraseUp_->setEnabled(current > 0);
    phraseDown_->setEnabled(current < count - 1);
    phraseDelete_->setEnabled(count > 1);
    // Phrases are capped at four per sentence, like sentences.
    phraseAdd_->setEnabled(count < 4);
    motiveCountList_->setCurrentIndex(phrase->motiveCount() - 1);
    // A letter missing from offeredLetters_ leaves the index at -1, so the combo shows no
    // selection.
    int letterIndex = -1;
    for (std::size_t i = 0; i < offeredLetters_.size(); ++i)
        if (offeredLetters_[i] == phrase->letter())
            letterIndex = static_cast<int>(i);
    letterList_->setCurrentIndex(letterIndex);
}

void TNewDialog::updateStructureField()
{
    structureField_->setText(QString::fromStdString(outline_.structureText()));
    // A long outline is read from its start; the field cannot be scrolled while it is disabled.
    structureField_->setCursorPosition(0);
}
