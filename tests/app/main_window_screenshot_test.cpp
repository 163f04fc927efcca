// korvi-player on a demo card under a real X server, looked at as a user sees it: a screenshot of
// its window must show the skin background, every sampled button's resting image at its place,
// and no flat patch painted over the artwork. The latest screenshot is kept in
// <build>/screenshots/main_window.png.
#include "platform/ui/bitmap_resources.h"
#include "run_process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <fstream>
#include <memory>

using korvi::test::TempDir;

namespace {

const QString kTitle = QStringLiteral("^KORVI Vigilarento KX1-KX2$");

QString RunCommand(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished(2000);
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// korvi-player with both registry hives in `dir`: English, the KX1 model, the card given.
class RunningPlayer {
public:
    RunningPlayer(const TempDir& dir, const std::filesystem::path& card)
    {
        std::ofstream(dir / "user.reg") << "[HKEY_CURRENT_USER\\SOFTWARE\\KORVI\\KORVIVigilarentoKX1-KX2]\n"
                                           "\"language\"=\"1033\"\n\"modeltype\"=dword:00000001\n\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVI_USER_REGISTRY", QString::fromStdString((dir / "user.reg").string()));
        env.insert("KORVI_MACHINE_REGISTRY", QString::fromStdString((dir / "machine.reg").string()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral(KORVI_BINARY_DIR "/bin/korvi-player"),
                       {QStringLiteral("--card"), QString::fromStdString(card.string())});
        process_.waitForStarted(10000);
    }
    ~RunningPlayer()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool Running() const { return process_.state() == QProcess::Running; }
    QString Output()
    {
        process_.waitForReadyRead(500);
        return QString::fromLocal8Bit(process_.readAll());
    }

private:
    QProcess process_;
};

// The screen as the user sees it, cut to the window. A grab of the root window asks nothing of the
// program's own window, so it cannot wait on it.
QImage Grab(const QString& window, const std::filesystem::path& file)
{
    const QString path = QString::fromStdString(file.string());
    QFile::remove(path);
    const QString geometry =
        RunCommand(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    int x = 0, y = 0;
    for (const QString& line : geometry.split('\n')) {
        if (line.startsWith(QLatin1String("X=")))
            x = line.mid(2).toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            y = line.mid(2).toInt();
    }
    RunCommand(QStringLiteral("import"), {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"),
                                          QStringLiteral("-crop"), QStringLiteral("1022x682+%1+%2").arg(x).arg(y),
                                          QStringLiteral("+repage"), QStringLiteral("png:") + path});
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The skin as the window paints it at rest: the background with the map strip on it.
QImage ExpectedBackground()
{
    QImage expected = korvi::ui::SkinBitmap(129)->convertToFormat(QImage::Format_RGB32);
    const QImage& strip = *korvi::ui::SkinBitmap(279);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            expected.setPixel(695 + x, 635 + y, strip.pixel(x, y));
    return expected;
}

int PixelsDiffering(const QImage& a, const QImage& b, const QRect& rect, QPoint offsetInB = {})
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x - rect.left() + offsetInB.x(), y - rect.top() + offsetInB.y());
    return n;
}

}  // namespace

TEST(MainWindowScreenshot, SkinnedWindowWithItsButtonsAndNothingBlank)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"))
        << "this test needs an X server (scripts/test runs it under xvfb-run)";
    ASSERT_NE(korvi::ui::SkinBitmap(129), nullptr);
    TempDir dir;
    const auto card = dir / "card";
    const auto made = korvi::test::RunTool({"demo-card", card.string(), "--seconds", "2"});
    ASSERT_EQ(made.exitCode, 0) << made.err;

    // The pointer stays off the window, so that no button shows its hovered image.
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("1010")});
    // A program that could not reach the X server of a busy test run is started again, twice at most.
    std::unique_ptr<RunningPlayer> player;
    QString window;
    QString said;
    for (int start = 0; start < 3 && window.isEmpty(); ++start) {
        player = std::make_unique<RunningPlayer>(dir, card);
        QElapsedTimer clock;
        clock.start();
        while (window.isEmpty() && clock.elapsed() < 15000 && player->Running()) {
            window = RunCommand(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), kTitle})
                         .section('\n', 0, 0);
            if (window.isEmpty())
                QThread::msleep(100);
        }
        if (window.isEmpty())
            said += player->Output();
    }
    ASSERT_FALSE(window.isEmpty()) << "no main window; the program said:\n" << said.toStdString();

    // The program asks which drive holds the card; the user confirms the one it offers.
    QString chooser;
    QElapsedTimer asked;
    asked.start();
    while (chooser.isEmpty() && asked.elapsed() < 15000) {
        chooser = RunCommand(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"),
                                                         QStringLiteral("^Select Drive$")});
        if (chooser.isEmpty())
            QThread::msleep(100);
    }
    ASSERT_FALSE(chooser.isEmpty()) << "the drive chooser did not open";
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});

    // Painted once the title bar shows the skin; a few tries while the window maps.
    const QImage expected = ExpectedBackground();
    const std::filesystem::path shotFile = dir / "main_window.png";
    // The window maps and its children paint over a few moments: take the picture once two grabs in
    // a row agree and the skin is there.
    QImage shot;
    QImage previous;
    for (int attempt = 0; attempt < 50; ++attempt) {
        shot = Grab(window, shotFile);
        if (shot.size() == expected.size() && shot.pixel(60, 30) == expected.pixel(60, 30) && shot == previous)
            break;
        previous = shot;
        QThread::msleep(150);
    }
    const QString kept = QStringLiteral(KORVI_BINARY_DIR "/screenshots");
    QDir().mkpath(kept);
    QFile::remove(kept + "/main_window.png");
    QFile::copy(QString::fromStdString(shotFile.string()), kept + "/main_window.png");

    ASSERT_EQ(shot.size(), QSize(1022, 682));

    // The background: where no control lies, the pixels are the skin's own.
    for (const QPoint p : {QPoint(60, 30), QPoint(120, 62), QPoint(346, 240), QPoint(346, 300), QPoint(20, 600),
                           QPoint(200, 660), QPoint(560, 660), QPoint(750, 62), QPoint(720, 649)})
        EXPECT_EQ(shot.pixel(p), expected.pixel(p)) << "background at " << p.x() << "," << p.y();

    // The card's recordings are listed: text in the first rows, none below the last (the demo
    // card has ten); kind All and camera All are checked.
    const auto lightPixels = [&](const QRect& rect) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += qGray(shot.pixel(x, y)) > 100;  // the list is near black, its text light grey
        return n;
    };
    for (int row = 0; row < 10; ++row)
        EXPECT_GT(lightPixels(QRect(700, 128 + 20 * row, 170, 16)), 40) << "no name in row " << row;
    EXPECT_EQ(lightPixels(QRect(700, 128 + 20 * 12, 170, 16)), 0) << "a row past the last recording";

    // Buttons at their places, in their resting (or checked) images, plainly not the background.
    const struct {
        UINT bitmap;
        QPoint at;
    } buttons[] = {
        {130, {973, 12}},  {136, {937, 12}},  {133, {247, 12}},  {145, {544, 53}},  {139, {611, 53}},
        {313, {871, 53}},  {151, {974, 53}},  {166, {695, 78}},  {170, {815, 78}},  {459, {980, 78}},
        {451, {977, 107}}, {206, {450, 475}}, {200, {535, 475}}, {194, {620, 475}}, {223, {451, 581}},
        {160, {937, 639}}, {280, {973, 639}},
    };
    for (const auto& b : buttons) {
        const QImage image = korvi::ui::SkinBitmap(b.bitmap)->convertToFormat(QImage::Format_RGB32);
        const QRect place(b.at, image.size());
        EXPECT_EQ(PixelsDiffering(shot, image, place), 0) << "button image " << b.bitmap;
        // Even the thinnest icon (Minimize's bar) changes a dozen pixels.
        EXPECT_GE(PixelsDiffering(shot, expected, place, place.topLeft()), 12)
            << "button image " << b.bitmap << " hardly differs from the background";
    }
    // The model box shows its face with the stored model's name on it.
    const QImage face = korvi::ui::SkinBitmap(465)->convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(PixelsDiffering(shot, face, QRect(QPoint(148, 12), face.size())), 20) << "no text on the model box";

    // Nothing blank: no 32 x 32 patch is one flat colour that the artwork does not have there.
    QStringList blank;
    for (int top = 0; top < shot.height(); top += 32) {
        for (int left = 0; left < shot.width(); left += 32) {
            const QRect tile = QRect(left, top, 32, 32) & shot.rect();
            const QRgb first = shot.pixel(tile.topLeft());
            bool flat = true;
            for (int y = tile.top(); y <= tile.bottom() && flat; ++y)
                for (int x = tile.left(); x <= tile.right() && flat; ++x)
                    flat = shot.pixel(x, y) == first;
            if (flat && PixelsDiffering(shot, expected, tile, tile.topLeft()) > 0)
                blank << QStringLiteral("(%1,%2)").arg(left).arg(top);
        }
    }
    EXPECT_TRUE(blank.isEmpty()) << "flat patches over the artwork at " << blank.join(' ').toStdString();
}
