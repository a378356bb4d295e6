// File > Export Audio: the WAV file is written whole, and a cancelled export leaves nothing behind.
#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/audioexport.h"
#include "formats/atomicfile.h"
#include "model/composition.h"

class AudioExportTest : public QObject {
    Q_OBJECT

    static TPeriodData period()
    {
        // Each call builds a new period from the default outline, so the two tests share no state.
        TPeriodData p;
        p.buildNew(defaultPeriodOutline());
        return p;
    }

private slots:
    void theWavFileIsWrittenWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("period.wav");
        QWidget parent;
        QVERIFY(exportAudio(&parent, period(), path.toStdString(), "Rendering", "Cancel"));
        const std::string wav = readWholeFile(path.toStdString());
        // A canonical PCM WAV header is 44 bytes, so a larger file holds data past the header.
        QVERIFY(wav.size() > 44);
        QCOMPARE(wav.substr(0, 4), std::string("RIFF"));
        // Bytes 4 to 7 hold the RIFF chunk size, so the form type WAVE starts at offset 8.
        QCOMPARE(wav.substr(8, 4), std::string("WAVE"));
    }

    void cancellingLeavesTheOldFileAndNoOther()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("period.wav");
        writeFileAtomically(path.toStdString(), "old");
        QWidget parent;
        // Cancel as soon as the dialog is up.
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, &parent, [&] {
            if (auto* dialog = parent.findChild<QProgressDialog*>("audioExportProgress"))
                dialog->cancel();
        });
        // With interval 0 and not single-shot, the timer fires whenever the event loop runs, so it
        // keeps trying until the dialog exists.
        cancel.start(0);
        QVERIFY(!exportAudio(&parent, period(), path.toStdString(), "Rendering", "Cancel"));
        QCOMPARE(readWholeFile(path.toStdString()), std::string("old"));
        // Hidden entries are listed too, so even a hidden leftover file would break the
        // comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"period.wav"});
    }
};

QTEST_MAIN(AudioExportTest)
#include "audioexport_test.moc"
