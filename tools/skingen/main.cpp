// korvi-skingen: draws every skin bitmap of the inventory into <id>.png, the images that carry
// words once more per language into <langid>/<id>.png, and on request the preview pictures. Runs
// at build time on the offscreen platform. --icons draws the application icon at the desktop's
// sizes into DIR/hicolor/<n>x<n>/apps/korvi-player.png.
//   korvi-skingen INVENTORY STRINGS_DIR OUTDIR [--preview DIR] [--icons DIR]
#include "art_book.h"
#include "artwork.h"
#include "icons.h"
#include "inventory.h"
#include "palette.h"
#include "preview.h"
#include "words.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <memory>

#ifndef KORVI_ICON_FONT
#error "KORVI_ICON_FONT must name the Material Icons font file"
#endif

namespace {

// Prints the message and returns exit status 1, so main can return its result directly.
int Fail(const QString& message)
{
    std::fprintf(stderr, "korvi-skingen: %s\n", qPrintable(message));
    return 1;
}

// Drawn at each size rather than scaled, so that small icons stay sharp.
bool WriteDesktopIcons(const QString& dir, const skingen::ArtBook& book, QString* error)
{
    // Uses the first app-icon entry only; any later one is ignored.
    const auto icon = std::ranges::find_if(book.Entries(), [](const auto& e) { return e.Kind() == "app-icon"; });
    if (icon == book.Entries().end()) {
        *error = QStringLiteral("the inventory has no app-icon");
        return false;
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // Each copy keeps the entry's recipe with its size replaced, so DrawAppIcon draws natively
        // at that size. For dir "out" and size 48, the file is
        // out/hicolor/48x48/apps/korvi-player.png.
        skingen::SkinEntry sized = *icon;
        sized.size = QSize(size, size);
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(dir).arg(size);
        const QString path = folder + QStringLiteral("/korvi-player.png");
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(folder) || !skingen::DrawAppIcon(sized).save(path, "PNG")) {
            *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Removes the first occurrence of the option together with its value. An option given last
    // with no value stays in args, so the count check below fails with the usage message.
    const auto takeOption = [&args](const QString& name) {
        QString value;
        if (const int i = args.indexOf(name); i >= 0 && i + 1 < args.size()) {
            value = args[i + 1];
            args.remove(i, 2);
        }
        return value;
    };
    const QString previewDir = takeOption(QStringLiteral("--preview"));
    const QString iconsDir = takeOption(QStringLiteral("--icons"));
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: korvi-skingen INVENTORY STRINGS_DIR OUTDIR [--preview DIR] [--icons DIR]"));

    QElapsedTimer clock;
    clock.start();
    QString error;
    if (!skingen::LoadIconFont(QStringLiteral(KORVI_ICON_FONT), &error))
        return Fail(error);
    // Checks which family TextFont actually resolves to, so a substituted fallback font stops the
    // run before any drawing.
    const QString family = QFontInfo(skingen::TextFont(12)).family();
    if (!family.startsWith(QLatin1String("Noto Sans CJK")))
        return Fail(QStringLiteral("the text font Noto Sans CJK is not installed (got %1)").arg(family));

    auto entries = skingen::ReadInventory(args[0], &error);
    if (!entries)
        return Fail(error);
    if (!skingen::LoadWords(args[1], &error))
        return Fail(error);
    // Each book is filled in this order, and drawing an entry may read images already stored, such
    // as backgrounds reading book.Image. stable_sort keeps inventory order among equal ranks.
    std::stable_sort(entries->begin(), entries->end(),
                     [](const auto& a, const auto& b) { return skingen::DrawingRank(a) < skingen::DrawingRank(b); });

    // Every language draws the whole book (images are cut from each other); English is the
    // default set, the others keep only the images that carry words.
    const QDir out(args[2]);
    std::unique_ptr<skingen::ArtBook> english;
    size_t written = 0;
    // The first language of Languages() becomes the reference set. Each later language is checked
    // against it.
    for (const skingen::Language& language : skingen::Languages()) {
        skingen::SetWordLanguage(language.langId);
        // Each language starts from an empty book, so no image carries over from the previous
        // language.
        auto book = std::make_unique<skingen::ArtBook>(*entries);
        for (const auto& e : book->Entries()) {
            // This first call's result is discarded so that the call after DrawEntry reports only
            // this entry's use of words.
            skingen::TakeWordsUsed();
            const QImage art = skingen::DrawEntry(e, *book, &error);
            // DrawEntry may return a null image without setting error, hence the generic message.
            if (art.isNull())
                return Fail(error.isEmpty() ? QStringLiteral("id %1: nothing drawn").arg(e.id) : error);
            if (skingen::TakeWordsUsed() && !e.CarriesWords())
                return Fail(QStringLiteral("id %1 draws words: mark it words=1").arg(e.id));
            QImage image = skingen::Finish(e, art, *book);
            if (image.size() != e.size)
                return Fail(QStringLiteral("id %1: drawn at the wrong size").arg(e.id));
            // Apart from the reference language, an entry without words must come out
            // pixel-identical to the reference image. This catches images that are cut from images
            // that carry words.
            if (english && !e.CarriesWords() && image != *english->Image(e.id))
                return Fail(QStringLiteral("id %1 changes with the language (it is cut from words?): mark it words=1")
                                .arg(e.id));
            // Stored before the next entry is drawn, so later entries can read it.
            book->Store(e.id, std::move(image));
        }
        if (!skingen::WordError().isEmpty())
            return Fail(skingen::WordError());

        // The reference language writes into OUTDIR itself; each later one writes into a subfolder
        // named by its langId.
        const QDir dir(english ? out.filePath(QString::number(language.langId)) : out.path());
        if (!QDir().mkpath(dir.path()))
            return Fail(QStringLiteral("cannot create %1").arg(dir.path()));
        for (const auto& e : book->Entries()) {
            // Later languages write only the images that carry words.
            if (english && !e.CarriesWords())
                continue;
            const QString path = dir.filePath(QStringLiteral("%1.png").arg(e.id));
            if (!book->Image(e.id)->save(path, "PNG"))
                return Fail(QStringLiteral("cannot write %1").arg(path));
            ++written;
        }
        // Only the first book is kept; later ones are freed at the end of their iteration.
        if (!english)
            english = std::move(book);
    }
    // Previews and icons are drawn with the word language set to 1033 and from the reference book.
    skingen::SetWordLanguage(1033);
    const skingen::ArtBook& book = *english;
    if (!previewDir.isEmpty() && !skingen::WritePreviews(previewDir, book, &error))
        return Fail(error);
    if (!iconsDir.isEmpty() && !WriteDesktopIcons(iconsDir, book, &error))
        return Fail(error);
    // The count covers the skin PNGs of every language, not the previews or desktop icons.
    std::printf("korvi-skingen: %zu bitmaps in %lld ms\n", written, static_cast<long long>(clock.elapsed()));
    return 0;
}
