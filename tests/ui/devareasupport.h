#pragma once
// A main window for the development-area tests: temporary folders, a configured device, no questions asked.
#include <QTemporaryDir>

#include <memory>

#include "app/mainwindow.h"
#include "app/userdialogs.h"
#include "formats/config.h"
#include "model/motives.h"
#include "ui/motivepanels/developmentarea.h"
#include "ui/resourcefactory.h"
#include "../support/windowoptions.h"

struct TWindowFixture {
    QTemporaryDir dir;
    TSilentDialogs dialogs;
    std::unique_ptr<TMainWindow> window;

    TWindowFixture()
    {
        TResourceFactory::setResourceFolder(MELVANE_RESOURCES);
        const TStartupOptions options = testsupport::windowOptions(dir.path(), dialogs);
        writeConfiguration(0, options.configFile.toStdString());
        window = std::make_unique<TMainWindow>(options);
    }
    [[nodiscard]] TDevelopmentArea& area() const { return *window->developmentPanels(); }
    // Motive k of the period in reading order.
    [[nodiscard]] TMotive& motive(int k) const
    {
        return *window->period().motivesInOrder()[static_cast<std::size_t>(k)];
    }
};
