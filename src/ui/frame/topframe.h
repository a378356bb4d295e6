#pragma once
#include <QObject>

#include <array>

class QAction;
class QMainWindow;
class QSlider;
class QToolBar;
class QToolButton;
class TBaseActionInterface;
class TBaseService;
class TMessageBundle;
class TTempPanel;

// The frame of the program: menu bar, tool bar, tempo control and the cursor-delay slider of one main window.
// It owns no document state; every command goes to the controller's action interface.
class TTopFrame : public QObject {
    Q_OBJECT
public:
    static constexpr int TOOL_BUTTON_COUNT = 16;

    TTopFrame(QMainWindow& window, TBaseService& service, TBaseActionInterface& actions);

    [[nodiscard]] TTempPanel* tempPanel() const { return tempPanel_; }
    [[nodiscard]] QSlider* cursorDelayTrackBar() const { return cursorDelay_; }
    // The slider's position, 1..7.
    [[nodiscard]] int getCursorDelayPosition() const;
    [[nodiscard]] QToolBar* toolBar() const { return toolBar_; }
    [[nodiscard]] QToolButton* toolButton(int id) const { return buttons_.at(static_cast<std::size_t>(id)); }
    // Looks every text up again in the service's bundle.
    void retranslate();

private:
    QAction* makeAction(const char* name, const char* caption, void (TBaseActionInterface::*command)());
    void buildMenus();
    void buildToolBar();

    QMainWindow& window_;
    TBaseService& service_;
    TBaseActionInterface& actions_;
    QToolBar* toolBar_ = nullptr;
    TTempPanel* tempPanel_ = nullptr;
    QSlider* cursorDelay_ = nullptr;
    class QLabel* tempLabel_ = nullptr;
    std::array<QToolButton*, TOOL_BUTTON_COUNT> buttons_{};
};

// The cursor delay of the variant window for a slider position: 14 at 1 down to 8 at 7, 11 for anything else.
[[nodiscard]] int cursorDelayOfPosition(int position);
