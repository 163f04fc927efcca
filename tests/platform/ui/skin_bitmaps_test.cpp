// The skin bitmaps built into the program against their inventory (resources/skin/inventory.tsv):
// each id loads through SkinBitmap at its listed size, key colours appear exactly in the images
// meant to be see-through, and every button's state images differ from each other.
#include "platform/ui/bitmap_resources.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

struct Row {
    UINT id = 0;
    QSize size;
    QString key;
    bool seeThrough = false;
    QString state;
    QString place;
    QString art;
};

std::vector<Row> InventoryRows()
{
    std::vector<Row> rows;
    QFile file(QStringLiteral(KORVI_SKIN_INVENTORY));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char('\t'));
        bool numeric = false;
        const UINT id = f.value(0).toUInt(&numeric);
        if (!numeric || f.size() < 8)
            continue;  // comments and the header
        rows.push_back({id, QSize(f[1].toInt(), f[2].toInt()), f[3], f[4] == QLatin1String("yes"), f[5], f[6], f[7]});
    }
    return rows;
}

int CountPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

TEST(SkinBitmaps, EveryInventoryIdLoadsAtItsListedSize)
{
    const auto rows = InventoryRows();
    ASSERT_GT(rows.size(), 150u);
    for (const auto& r : rows) {
        const QImage* image = korvi::ui::SkinBitmap(r.id);
        ASSERT_NE(image, nullptr) << "bitmap " << r.id;
        EXPECT_EQ(image->size(), r.size) << "bitmap " << r.id;
    }
    EXPECT_EQ(korvi::ui::SkinBitmap(129)->size(), QSize(1022, 682));
    EXPECT_EQ(korvi::ui::SkinBitmap(227)->size(), QSize(615, 667));
}

TEST(SkinBitmaps, KeyColourOnlyWhereAnImageIsMeantToBeSeeThrough)
{
    const std::map<QString, QRgb> keys = {{QStringLiteral("magenta"), qRgb(255, 0, 255)},
                                          {QStringLiteral("green"), qRgb(0, 255, 0)},
                                          {QStringLiteral("white"), qRgb(255, 255, 255)}};
    int keyed = 0;
    for (const auto& r : InventoryRows()) {
        const auto key = keys.find(r.key);
        if (key == keys.end())
            continue;
        ++keyed;
        const QImage* image = korvi::ui::SkinBitmap(r.id);
        ASSERT_NE(image, nullptr) << "bitmap " << r.id;
        const int n = CountPixels(*image, key->second);
        if (r.seeThrough) {
            EXPECT_GT(n, 0) << "bitmap " << r.id << " has no " << r.key.toStdString() << " pixels to see through";
            EXPECT_LT(n, image->width() * image->height()) << "bitmap " << r.id << " is all key colour";
        } else {
            // Drawn with the key but meant to be solid (the position thumb is also blitted opaquely).
            EXPECT_EQ(n, 0) << "bitmap " << r.id << " would show holes";
        }
    }
    EXPECT_GE(keyed, 20);  // digits, graph, labels, check glyphs, thumbs
}

TEST(SkinBitmaps, ButtonStatesLookDifferent)
{
    // A button's images share recipe and place; they differ only by state.
    std::map<QString, std::vector<Row>> buttons;
    for (const auto& r : InventoryRows())
        if ((r.art.startsWith(QLatin1String("btn ")) || r.art == QLatin1String("combo-face")) &&
            r.state != QLatin1String("all"))
            buttons[r.art + QLatin1Char('@') + r.place].push_back(r);
    ASSERT_GT(buttons.size(), 40u);
    for (const auto& [name, states] : buttons) {
        EXPECT_EQ(states.size(), 3u) << name.toStdString();
        for (size_t i = 0; i < states.size(); ++i)
            for (size_t j = i + 1; j < states.size(); ++j) {
                const QImage* a = korvi::ui::SkinBitmap(states[i].id);
                const QImage* b = korvi::ui::SkinBitmap(states[j].id);
                ASSERT_TRUE(a && b);
                EXPECT_NE(*a, *b) << "bitmaps " << states[i].id << " (" << states[i].state.toStdString() << ") and "
                                  << states[j].id << " (" << states[j].state.toStdString() << ") look the same";
            }
    }
}

TEST(SkinBitmaps, SliderFillsAreColouredAcrossTheirWholeWidth)
{
    // The slider shows the fill up to its thumb, anywhere along the channel: every column of the
    // groove's middle row carries the accent, from the rounded left end to the right edge.
    int fills = 0;
    for (const auto& r : InventoryRows()) {
        if (r.art != QLatin1String("slider-fill"))
            continue;
        ++fills;
        const QImage* image = korvi::ui::SkinBitmap(r.id);
        ASSERT_NE(image, nullptr) << "bitmap " << r.id;
        const int y = image->height() / 2;
        QStringList bare;
        for (int x = 3; x < image->width(); ++x) {
            const QRgb c = image->pixel(x, y);
            if (qRed(c) < 0xc0 || qRed(c) - qBlue(c) < 0x60)
                bare << QString::number(x);
        }
        EXPECT_TRUE(bare.isEmpty()) << "fill " << r.id << " uncoloured at x " << bare.join(',').toStdString();
    }
    EXPECT_GE(fills, 6);
}

TEST(SkinBitmaps, OpaqueThumbsCarryTheChannelTheySitOn)
{
    // A thumb blitted without its key shows its own corners: they must be the channel's pixels
    // at the same height, or a square appears around the knob whenever the slider redraws at once.
    std::map<QString, const Row*> channels;
    const auto rows = InventoryRows();
    for (const auto& r : rows)
        if (r.art == QLatin1String("slider-channel"))
            channels[r.place] = &r;
    int thumbs = 0;
    for (const auto& r : rows) {
        if (!r.art.startsWith(QLatin1String("slider-thumb")) || !r.art.contains(QLatin1String("opaque=1")))
            continue;
        const auto channel = channels.find(r.place);
        ASSERT_NE(channel, channels.end()) << "thumb " << r.id << " has no channel at " << r.place.toStdString();
        ++thumbs;
        const QImage* thumb = korvi::ui::SkinBitmap(r.id);
        const QImage* groove = korvi::ui::SkinBitmap(channel->second->id);
        ASSERT_TRUE(thumb && groove);
        const int top = groove->height() / 2 - thumb->height() / 2;
        for (const QPoint corner : {QPoint(0, 0), QPoint(thumb->width() - 1, 0), QPoint(0, thumb->height() - 1),
                                    QPoint(thumb->width() - 1, thumb->height() - 1)}) {
            const QRgb under = groove->pixel(groove->width() / 2, top + corner.y());
            EXPECT_LE(std::abs(qGray(thumb->pixel(corner)) - qGray(under)), 2)
                << "thumb " << r.id << " at " << corner.x() << "," << corner.y();
        }
    }
    EXPECT_GE(thumbs, 5);
}

}  // namespace

TEST(SkinBitmaps, PrefetchedBitmapsAreTheSameAndGiveWayToInstalledOnes)
{
    // Ids this test alone uses, so no other test has loaded them before.
    const QImage direct = QImage(QStringLiteral(":/skin/227.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(direct.isNull());
    QImage own(4, 4, QImage::Format_RGB32);
    own.fill(Qt::red);

    korvi::ui::PrefetchSkinBitmaps({227, 269, 4000001});
    korvi::ui::InstallSkinBitmap(269, own);  // takes the prefetch over first, then replaces
    const QImage* prefetched = korvi::ui::SkinBitmap(227);
    ASSERT_NE(prefetched, nullptr);
    EXPECT_EQ(*prefetched, direct);
    ASSERT_NE(korvi::ui::SkinBitmap(269), nullptr);
    EXPECT_EQ(korvi::ui::SkinBitmap(269)->size(), QSize(4, 4))
        << "an installed bitmap is not overwritten by the prefetch";
    EXPECT_EQ(korvi::ui::SkinBitmap(4000001), nullptr);

    // A second prefetch of the same ids changes nothing that is cached.
    korvi::ui::PrefetchSkinBitmaps({227, 269});
    EXPECT_EQ(korvi::ui::SkinBitmap(227), prefetched);
    EXPECT_EQ(korvi::ui::SkinBitmap(269)->size(), QSize(4, 4));
}
