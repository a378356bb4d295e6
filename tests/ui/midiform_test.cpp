/*
 * Checks the MIDI device dialog: which device it selects from the given current index, and the
 * warning or error it shows when the device list is empty or cannot be read. The device lister is
 * a callable that returns names or throws. build closes any modal box from a zero-time timer so
 * construction can return.
 */
#include <QComboBox>
#include <QMessageBox>
#include <QtTest>

#include <stdexcept>

#include "ui/dialogs/midiform.h"
#include "ui/messagebundleunit/messagebundle.h"

class MidiFormTest : public QObject {
    Q_OBJECT
    TEngMessageBundle bundle;

    // Builds the form while closing the message box it may show; returns that box's title and text.
    QString build(std::unique_ptr<TMidiForm>& form, const TDeviceLister& devices, int current)
    {
        // The timer fires once an event loop runs, such as a modal box's own; it records the box's
        // title and text and accepts it.
        QString seen;
        QTimer::singleShot(0, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->windowTitle() + ": " + box->text();
                box->accept();
            }
        });
        form = std::make_unique<TMidiForm>(nullptr, bundle, devices, current);
        // Empty when construction showed no box.
        return seen;
    }

private slots:
    void selectsTheCurrentDeviceOrTheFirst_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("selected");
        // An index of -1, or one past the list's end, falls back to the first device.
        QTest::newRow("current") << 2 << 2;
        QTest::newRow("none") << -1 << 0;
        QTest::newRow("past the list") << 3 << 0;
    }

    void selectsTheCurrentDeviceOrTheFirst()
    {
        QFETCH(int, current);
        QFETCH(int, selected);
        // The lister is a callable returning the device names.
        TMidiForm form(nullptr, bundle, [] { return std::vector<std::string>{"synth", "port a", "port b"}; }, current);
        QCOMPARE(form.windowTitle(), "MIDI Devices");
        QCOMPARE(form.deviceList()->count(), 3);
        QCOMPARE(form.selectedDevice(), selected);
    }

    void noDevicesWarnsAndSelectsNothing()
    {
        std::unique_ptr<TMidiForm> form;
        const QString seen = build(form, [] { return std::vector<std::string>{}; }, 0);
        QCOMPARE(seen, "Warning: There are no MIDI devices");
        QCOMPARE(form->selectedDevice(), -1);
    }

    void anUnreadableListIsAnErrorAndChoosesNothing()
    {
        std::unique_ptr<TMidiForm> form;
        // A lister that throws makes the form show an error, leave the list unread and select
        // nothing.
        const QString seen =
            build(form, []() -> std::vector<std::string> { throw std::runtime_error("no MIDI system"); }, 0);
        QCOMPARE(seen, "Error: The error occurs while loading of the Midi Devices list");
        QVERIFY(!form->listed());
        QCOMPARE(form->selectedDevice(), -1);
    }
};

// QTEST_MAIN provides the QApplication that the form and message boxes need.
QTEST_MAIN(MidiFormTest)
#include "midiform_test.moc"
