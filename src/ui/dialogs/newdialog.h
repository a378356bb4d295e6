/*
 * Declares the modal dialog for a new piece, which edits a working TRawPeriodData outline and
 * listens to it through a private base. The outline's edits call back into the four overridden
 * listener hooks, beside private helpers that update the phrase controls, the sentence buttons and
 * the structure field. The getters give the caller the outline in flat form and the values of the
 * key, anacrusis and tempo panels.
 */
#pragma once
#include <QDialog>

#include <cstdint>
#include <vector>

#include "model/key.h"
#include "model/measure.h"
#include "ui/dialogs/rawperioddata.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TKeyPanel;
class TMessageBundle;
class TTempPanel;
class TZataktPanel;

// The modal dialog of a new piece: key, motive type, tempo, metre and the outline of the period.
class TNewDialog : public QDialog, private TRawPeriodDataListener {
    Q_OBJECT
public:
    TNewDialog(QWidget* owner, const TMessageBundle& bundle);

    // Phrase counts per sentence, then motive counts and letters per phrase in reading order, as
    // the outline holds them at the time of the call. The three vectors have the layout of
    // TRawPeriodData::setStructure's arguments.
    [[nodiscard]] std::vector<int> getPhraseCounts() const { return outline_.getPhraseCounts(); }
    [[nodiscard]] std::vector<int> getMotiveCounts() const { return outline_.getMotiveCounts(); }
    [[nodiscard]] std::vector<std::uint8_t> getLetters() const { return outline_.getLetters(); }
    [[nodiscard]] TKey getKey() const;
    [[nodiscard]] TMeasure getMeasure() const;
    [[nodiscard]] std::int16_t getZatakt() const;
    [[nodiscard]] int getTemp() const;

    // The outline is returned by reference, so it shows any edits made after the call.
    [[nodiscard]] const TRawPeriodData& outline() const { return outline_; }
    [[nodiscard]] const std::vector<TRawPeriodData>& templates() const { return templates_; }
    [[nodiscard]] const std::vector<TRawLetterScheme>& letterSchemes() const { return letterSchemes_; }
    [[nodiscard]] TKeyPanel* keyPanel() const { return keyPanel_; }
    [[nodiscard]] TZataktPanel* zataktPanel() const { return zataktPanel_; }
    [[nodiscard]] TTempPanel* tempPanel() const { return tempPanel_; }

    // The choices of the drop-down lists, as a user makes them: the list shows the entry and the dialog reacts.
    void chooseTemplate(int index);
    void chooseLetterScheme(int index);
    void chooseMetre(int index);

private:
    // Private, so only the outline reaches them through the listener base. The outline calls
    // periodChanged after a sentence is added, deleted or moved, and sentenceChanged after phrase
    // edits and letter schemes. It calls the two selection hooks from selectSentence and
    // selectPhrase.
    void periodChanged() override;
    void sentenceChanged() override;
    void sentenceSelected() override;
    void phraseSelected() override;

    void buildLists();
    void buildControls();
    void updatePhraseControls();
    void updateSentenceButtons();
    void updateStructureField();

    // Held by reference: the bundle given to the constructor must outlive the dialog.
    const TMessageBundle& bundle_;
    std::vector<TRawPeriodData> templates_;
    std::vector<TRawLetterScheme> letterSchemes_;
    std::vector<TMeasure> metres_;
    std::vector<std::uint8_t> offeredLetters_;
    // TRawPeriodData's assignment never copies the listener, so assigning another outline to
    // outline_ keeps outline_'s own listener.
    TRawPeriodData outline_;

    // Every widget pointer starts null and must not be used before it is assigned.
    TKeyPanel* keyPanel_ = nullptr;
    TZataktPanel* zataktPanel_ = nullptr;
    TTempPanel* tempPanel_ = nullptr;
    QComboBox* metreList_ = nullptr;
    QComboBox* letterSchemeList_ = nullptr;
    QComboBox* templateList_ = nullptr;
    QListWidget* sentenceList_ = nullptr;
    QListWidget* phraseList_ = nullptr;
    QPushButton* sentenceAdd_ = nullptr;
    QPushButton* sentenceDelete_ = nullptr;
    QPushButton* sentenceUp_ = nullptr;
    QPushButton* sentenceDown_ = nullptr;
    QPushButton* phraseAdd_ = nullptr;
    QPushButton* phraseDelete_ = nullptr;
    QPushButton* phraseUp_ = nullptr;
    QPushButton* phraseDown_ = nullptr;
    QLabel* motiveCountLabel_ = nullptr;
    QComboBox* motiveCountList_ = nullptr;
    QLabel* letterLabel_ = nullptr;
    QComboBox* letterList_ = nullptr;
    QLineEdit* structureField_ = nullptr;
};
