// The recipes: one drawing function per kind of art named in the inventory. Each returns the art
// at the entry's size; Finish (art_book.h) then lays it on its base and applies the key colour.
#pragma once
#include "art_book.h"
#include "inventory.h"

#include <QImage>
#include <QPainter>

namespace skingen {

// Draws one inventory entry; a null image and *error set when the recipe is unknown or incomplete.
QImage DrawEntry(const SkinEntry& e, const ArtBook& book, QString* error);

// Drawing order: images that others are cut from or composed of come first.
int DrawingRank(const SkinEntry& e);

// Recipes, by file.
QImage DrawMainBackground(const SkinEntry& e, const ArtBook& book);               // main_background.cpp
QImage DrawSettingsBackground(const SkinEntry& e);                                // settings_background.cpp
QImage DrawPanelBackground(const SkinEntry& e, bool bottom);                      // panel_art.cpp
QImage DrawMapStrip(const SkinEntry& e);                                          // panel_art.cpp
QImage DrawGraph(const SkinEntry& e);                                             // panel_art.cpp
QImage DrawDigit(const SkinEntry& e);                                             // panel_art.cpp
QImage DrawAppIcon(const SkinEntry& e);                                           // brand.cpp
QImage DrawButton(const SkinEntry& e, const ArtBook& book, QString* error);       // button_art.cpp
QImage DrawControlPart(const SkinEntry& e, const ArtBook& book, QString* error);  // control_art.cpp

// Shared pieces.
void DrawLogoMark(QPainter& p, const QRectF& box);  // brand.cpp
// One seven-segment digit in a 10 x 15 cell at origin; digit -1 lights nothing.
void DrawSevenSegment(QPainter& p, QPoint origin, int digit, const QColor& lit, const QColor& unlit);
// A transparent canvas of the entry's size.
QImage Canvas(const SkinEntry& e);
// Text in a box with Qt alignment flags, made smaller (down to 8 pixels) when it is wider than the box.
void DrawLabel(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
               int flags = Qt::AlignCenter);

}  // namespace skingen
