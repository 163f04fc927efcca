// korvi-player on a demo card under a real X server, in each of its four languages, looked at as a
// user sees it and after using it: the skin background of that language, every sampled button's
// resting image at its place, no flat patch over the artwork, small text that reads (4.5 : 1), no
// English words in another language's art, the model box's list opening below the box, and every
// slider moved with the mouse to its start, middle and end with its fill reaching the thumb and no
// white square around the knob. The latest screenshots are kept in
// <build>/screenshots/main_window_<langid>.png (English also as main_window.png).
#include "platform/ui/bitmap_resources.h"
#include "platform/ui/string_table.h"
#include "run_process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>

using korvi::test::TempDir;

namespace {

const QString kTitle = QStringLiteral("^KORVI Vigilarento KX1-KX2$");
constexpr UINT kSelectDriveTitle = 426;  // the drive chooser's title, in the user's language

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

// korvi-player with both registry hives in `dir`: the language given, the KX1 model, the card given.
class RunningPlayer {
public:
    RunningPlayer(const TempDir& dir, const std::filesystem::path& card, LANGID language)
    {
        std::ofstream(dir / "user.reg") << "[HKEY_CURRENT_USER\\SOFTWARE\\KORVI\\KORVIVigilarentoKX1-KX2]\n"
                                        << "\"language\"=\"" << language << "\"\n\"modeltype\"=dword:00000001\n\n";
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
QImage ExpectedBackground(LANGID language)
{
    QImage expected = korvi::ui::SkinBitmap(129, language)->convertToFormat(QImage::Format_RGB32);
    const QImage& strip = *korvi::ui::SkinBitmap(279, language);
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

// WCAG's contrast ratio of two colours.
double Luminance(QRgb c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A label's text against its ground: the ground is the box's commonest colour, the text the pixel
// that stands out from it most (the core of a glyph). A box without text measures 1.
double LabelContrast(const QImage& shot, const QRect& box)
{
    std::map<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[shot.pixel(x, y)];
    const QRgb ground =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [colour, n] : counts)
        best = std::max(best, Contrast(colour, ground));
    return best;
}

// Where the art carries words (the English layout's boxes; other languages write theirs there).
struct WordBox {
    const char* what;
    QRect box;
};
const WordBox kWordBoxes[] = {
    {"standby", {43, 102, 120, 16}},           {"no recording", {3, 278, 688, 22}},
    {"double-click hint", {3, 302, 688, 18}},  {"G-sensor caption", {41, 517, 150, 14}},
    {"acceleration", {200, 517, 210, 14}},     {"start", {41, 655, 80, 14}},
    {"G-force", {207, 655, 80, 14}},           {"speed caption", {477, 527, 110, 14}},
    {"volume caption", {477, 565, 150, 14}},   {"darker", {477, 642, 80, 12}},
    {"brighter", {576, 642, 80, 12}},          {"recordings", {721, 53, 140, 18}},
    {"list header name", {703, 108, 170, 18}}, {"list header date", {879, 108, 50, 18}},
    {"playback", {27, 55, 120, 16}},           {"key hints", {292, 12, 460, 28}},
    {"map strip", {724, 635, 140, 28}},
};

void Click(const QString& window, QPoint at)
{
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void PointerAway()
{
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("1010")});
}

// A grab once the window has settled: two grabs in a row agree.
QImage SettledGrab(const QString& window, const std::filesystem::path& file)
{
    QImage previous;
    QImage shot;
    for (int attempt = 0; attempt < 20; ++attempt) {
        QThread::msleep(120);
        shot = Grab(window, file);
        if (!shot.isNull() && shot == previous)
            break;
        previous = shot;
    }
    return shot;
}

bool IsAccent(QRgb c) { return qRed(c) >= 0xc0 && qRed(c) - qBlue(c) >= 0x60; }
bool IsKnob(QRgb c) { return qGray(c) >= 0xb0 && std::abs(qRed(c) - qBlue(c)) < 0x30; }

struct SliderPlace {
    const char* what;
    QRect rect;    // in the window
    int trackRow;  // the groove's middle row inside the slider
    int thumb;     // the thumb's width
};

// Checks one slider in a screenshot: the knob near `expectedLeft`, the fill up to it, and no pure
// white pixel anywhere on the slider (a knob copied with its key shows a white square).
void CheckSlider(const QImage& shot, const SliderPlace& s, int expectedLeft, int tolerance)
{
    const int y = s.rect.top() + s.trackRow;
    int knob = -1;
    for (int x = s.rect.left(); x <= s.rect.right() && knob < 0; ++x)
        if (IsKnob(shot.pixel(x, y)))
            knob = x;
    ASSERT_GE(knob, 0) << s.what << ": no knob on the groove";
    // The knob's round edge starts a pixel or two inside its bitmap.
    EXPECT_NEAR(knob - s.rect.left(), expectedLeft + 1, tolerance) << s.what << ": knob not where the mouse put it";
    QStringList bare;
    for (int x = s.rect.left() + 4; x < knob - 1; ++x)
        if (!IsAccent(shot.pixel(x, y)))
            bare << QString::number(x - s.rect.left());
    EXPECT_TRUE(bare.isEmpty()) << s.what << ": fill missing before the knob at " << bare.join(',').toStdString();
    int white = 0;
    for (int yy = s.rect.top(); yy <= s.rect.bottom(); ++yy)
        for (int x = s.rect.left(); x <= s.rect.right(); ++x)
            white += (shot.pixel(x, yy) & 0xffffff) == 0xffffff;
    EXPECT_EQ(white, 0) << s.what << ": pure white pixels around the knob";
}

QString LanguageName(LANGID language)
{
    switch (language) {
    case 1041: return QStringLiteral("Japanese");
    case 1042: return QStringLiteral("Korean");
    case 1049: return QStringLiteral("Russian");
    default: return QStringLiteral("English");
    }
}

class MainWindowScreenshot : public testing::TestWithParam<LANGID> {};

}  // namespace

TEST_P(MainWindowScreenshot, SkinnedWindowInItsLanguageReadableAndCleanAfterUse)
{
    const LANGID language = GetParam();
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
        player = std::make_unique<RunningPlayer>(dir, card, language);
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
        chooser = RunCommand(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--name"),
                              QLatin1Char('^') + korvi::ui::LoadResourceString(kSelectDriveTitle, language) + '$'});
        if (chooser.isEmpty())
            QThread::msleep(100);
    }
    ASSERT_FALSE(chooser.isEmpty()) << "the drive chooser did not open";
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});

    // Painted once the title bar shows the skin; a few tries while the window maps.
    const QImage expected = ExpectedBackground(language);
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
    const QString keptShot = kept + QStringLiteral("/main_window_%1.png").arg(language);
    QFile::remove(keptShot);
    QFile::copy(QString::fromStdString(shotFile.string()), keptShot);
    if (language == 1033) {
        QFile::remove(kept + "/main_window.png");
        QFile::copy(QString::fromStdString(shotFile.string()), kept + "/main_window.png");
    }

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
        const QImage image = korvi::ui::SkinBitmap(b.bitmap, language)->convertToFormat(QImage::Format_RGB32);
        const QRect place(b.at, image.size());
        EXPECT_EQ(PixelsDiffering(shot, image, place), 0) << "button image " << b.bitmap;
        // Even the thinnest icon (Minimize's bar) changes a dozen pixels.
        EXPECT_GE(PixelsDiffering(shot, expected, place, place.topLeft()), 12)
            << "button image " << b.bitmap << " hardly differs from the background";
    }
    // The model box shows its face with the stored model's name on it.
    const QImage face = korvi::ui::SkinBitmap(465, language)->convertToFormat(QImage::Format_RGB32);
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

    // Small text reads: every word box of the art, and the time labels the program writes on
    // their chips, reach 4.5 : 1 against their ground.
    for (const WordBox& w : kWordBoxes)
        EXPECT_GE(LabelContrast(shot, w.box), 4.5) << w.what;
    EXPECT_GE(LabelContrast(shot, QRect(41, 495, 48, 11)), 4.5) << "elapsed time";
    EXPECT_GE(LabelContrast(shot, QRect(365, 495, 48, 11)), 4.5) << "duration";

    // The words are the user's: another language's art differs from the English art in every
    // box that carries words.
    if (language != 1033) {
        const QImage english = korvi::ui::SkinBitmap(129, 1033)->convertToFormat(QImage::Format_RGB32);
        for (const WordBox& w : kWordBoxes) {
            if (QByteArray(w.what) == "map strip")
                continue;  // the strip lies over the background
            EXPECT_GT(PixelsDiffering(shot, english, w.box, w.box.topLeft()), 10)
                << "English words in the " << LanguageName(language).toStdString() << " art: " << w.what;
        }
    }

    // The model box's list opens below the box, in the skin's colours, and the box shows its
    // dropped face meanwhile.
    Click(window, QPoint(194, 26));
    QThread::msleep(400);
    const QImage dropped = SettledGrab(window, shotFile);
    QFile::remove(kept + QStringLiteral("/main_window_%1_list.png").arg(language));
    QFile::copy(QString::fromStdString(shotFile.string()),
                kept + QStringLiteral("/main_window_%1_list.png").arg(language));
    const QImage droppedFace = korvi::ui::SkinBitmap(480, language)->convertToFormat(QImage::Format_RGB32);
    const QRect faceRect(QPoint(148, 12), droppedFace.size());
    EXPECT_LT(PixelsDiffering(dropped, droppedFace, faceRect) * 4, faceRect.width() * faceRect.height())
        << "the box does not show its face with the list open";
    int itemGround = 0, blue = 0;
    for (int y = 41; y < 41 + 44; ++y)
        for (int x = 150; x < 238; ++x) {
            const QRgb c = dropped.pixel(x, y);
            itemGround += c == qRgb(0x23, 0x24, 0x27) || c == qRgb(0xc2, 0x36, 0x0f);
            blue += qBlue(c) > qRed(c) + 0x40 && qBlue(c) > 0x80;
        }
    EXPECT_GT(itemGround, 88 * 44 / 2) << "no list below the model box";
    EXPECT_EQ(blue, 0) << "the list is highlighted in the desktop's colours";
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    PointerAway();
    QThread::msleep(300);

    // Hovering a button brings its tooltip, in the skin's colours, below the pointer.
    {
        const auto tipPixels = [](const QImage& shot) {
            std::pair<int, int> groundAndText{0, 0};
            for (int y = 28; y < 100; ++y)
                for (int x = 240; x < 440; ++x) {
                    const QRgb c = shot.pixel(x, y);
                    groundAndText.first += c == qRgb(0x1f, 0x20, 0x24);
                    groundAndText.second += qRed(c) > 0xe0 && qGreen(c) > 0x50 && qGreen(c) < 0xa0 && qBlue(c) < 0x70;
                }
            return groundAndText;
        };
        const auto before = tipPixels(SettledGrab(window, shotFile));
        RunCommand(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                               QStringLiteral("254"), QStringLiteral("25")});
        QThread::msleep(1500);
        const auto hovered = tipPixels(Grab(window, shotFile));
        EXPECT_GT(hovered.first - before.first, 150) << "no tooltip in the skin's colours under the pointer";
        EXPECT_GT(hovered.second - before.second, 5) << "the tooltip's text is not in the accent colour";
        PointerAway();
        QThread::msleep(300);
    }

    // Each slider moved with the mouse to its start, its end and its middle.
    const SliderPlace sliders[] = {
        {"speed", {477, 544, 179, 15}, 7, 15},
        {"volume", {477, 582, 179, 15}, 7, 15},
        {"brightness", {477, 620, 179, 15}, 7, 15},
    };
    for (const SliderPlace& s : sliders) {
        const int span = s.rect.width() - s.thumb;
        for (const auto& [clickX, knobLeft] : {std::pair{s.thumb / 2, 0}, std::pair{s.rect.width() - 1, span},
                                               std::pair{s.thumb / 2 + span / 2, span / 2}}) {
            Click(window, QPoint(s.rect.left() + clickX, s.rect.top() + s.trackRow));
            PointerAway();
            const QImage used = SettledGrab(window, shotFile);
            SCOPED_TRACE(testing::Message() << s.what << " clicked at " << clickX);
            CheckSlider(used, s, knobLeft, 3);
        }
    }
    // The position slider comes alive with a recording: one plays, is paused, and the thumb is moved
    // to the middle (its start and end would move on to the next recording).
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("760"),
                QStringLiteral("136"), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
    {
        const SliderPlace position{"position", {30, 474, 391, 20}, 10, 16};
        const int span = position.rect.width() - position.thumb;
        Click(window,
              QPoint(position.rect.left() + position.thumb / 2 + span / 2, position.rect.top() + position.trackRow));
        PointerAway();
        CheckSlider(SettledGrab(window, shotFile), position, span / 2, 3);
    }
    QFile::remove(kept + QStringLiteral("/main_window_%1_used.png").arg(language));
    QFile::copy(QString::fromStdString(shotFile.string()),
                kept + QStringLiteral("/main_window_%1_used.png").arg(language));
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowScreenshot, testing::Values(1033, 1041, 1042, 1049),
                         [](const testing::TestParamInfo<LANGID>& info) {
                             return LanguageName(info.param).toStdString();
                         });
