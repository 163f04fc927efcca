// korvi-player: the composition root. Builds the real services and runs the application.
#include "app/first_paint_probe.h"
#include "app/korvi_player_app.h"
#include "app/korvi_player_dlg.h"
#include "platform/shell/card_formatter.h"
#include "platform/shell/drive_notifications.h"
#include "platform/shell/volume_monitor.h"
#include "platform/sys/registry.h"
#include "platform/sys/wave_out.h"
#include "platform/ui/app_language.h"
#include "platform/ui/bitmap_resources.h"
#include "platform/ui/modal_host.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvi-player"));
    QApplication::setApplicationVersion(QStringLiteral(KORVI_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("KORVI Player: the desktop companion of the KORVI Vigilarento KX1 and KX2 dashboard cameras."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption cardOption(QStringLiteral("card"),
                                        QStringLiteral("Treat DIR as a removable memory card (may be repeated)."),
                                        QStringLiteral("DIR"));
    parser.addOption(cardOption);
    // Tests of the whole program format the --card folders as cards on made-up devices.
    QCommandLineOption scriptedFormatterOption(
        QStringLiteral("scripted-formatter"),
        QStringLiteral("Format every --card folder as a removable card on a made-up device."));
    scriptedFormatterOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(scriptedFormatterOption);
    // Every folder in DIR is a card, inserted and pulled as folders come and go: a card reader where
    // the system reports none, and one that tests fill and empty.
    QCommandLineOption cardSlotOption(QStringLiteral("card-slot"),
                                      QStringLiteral("Treat each folder in DIR as a card in a reader."),
                                      QStringLiteral("DIR"));
    cardSlotOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(cardSlotOption);
    parser.process(qtApp);
    korvi::app::InstallFirstPaintProbe(qtApp);

    std::vector<korvi::shell::Volume> cards;
    for (const QString& dir : parser.values(cardOption)) {
        if (!QDir(dir).exists()) {
            std::fprintf(stderr, "korvi-player: no such folder: %s\n", qPrintable(dir));
            return 2;
        }
        cards.push_back(korvi::shell::FolderAsCard(dir.toStdString()));
    }
    std::vector<std::unique_ptr<korvi::shell::VolumeMonitor>> monitors;
    monitors.push_back(korvi::shell::CreateGioVolumeMonitor());
    if (parser.isSet(cardSlotOption)) {
        const QString dir = parser.value(cardSlotOption);
        if (!QFileInfo(dir).isDir()) {
            std::fprintf(stderr, "korvi-player: no such folder: %s\n", qPrintable(dir));
            return 2;
        }
        monitors.push_back(korvi::shell::CreateCardSlotVolumeMonitor(dir.toStdString()));
        if (!monitors.back()) {
            std::fprintf(stderr, "korvi-player: cannot watch the folder: %s\n", qPrintable(dir));
            return 2;
        }
    }

    // The main window's skin decodes on another core while the window is being built.
    korvi::ui::PrefetchSkinBitmaps(CKorviPlayerDlg::StartupBitmapIds());
    // Every service once, for the whole run; the application hands them on.
    const korvi::sys::Registry registry = korvi::sys::Registry::FromEnvironment();
    korvi::sys::WaveOut waveOut;
    korvi::ui::QtModalHost modal;
    korvi::ui::AppLanguage language;
    korvi::shell::CombinedVolumeMonitor volumes(std::move(monitors), cards);
    korvi::shell::DriveNotifications driveNotifications(volumes);
    std::vector<std::string> cardRoots;
    for (const korvi::shell::Volume& card : cards)
        cardRoots.push_back(card.root);
    const std::unique_ptr<korvi::shell::CardFormatter> formatter =
        parser.isSet(scriptedFormatterOption) ? std::make_unique<korvi::shell::FolderCardFormatter>(cardRoots)
                                              : korvi::shell::CreateUdisksCardFormatter();

    CKorviPlayerApp app(
        {{&registry, &waveOut}, {&modal, &language}, &volumes, &driveNotifications, nullptr, formatter.get()});
    app.InitInstance();
    return 0;
}
