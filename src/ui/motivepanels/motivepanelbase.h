#pragma once
#include <QWidget>

class TBaseService;
class TMotive;

// A panel of the development area: it knows the application's services and takes motives dropped on its tab.
class TMotivePanelBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int PANEL_WIDTH = 1011;
    static constexpr int PANEL_HEIGHT = 215;
    TMotivePanelBase(TBaseService& service, QWidget* parent);
    [[nodiscard]] TBaseService& service() const { return service_; }
    [[nodiscard]] virtual bool acceptsMotives() const { return true; }
    // A motive was dropped on a tab of this panel; `index` is the tab's accept index.
    virtual void acceptMotive(const TMotive& motive, int index) = 0;

protected:
    TBaseService& service_;
};
