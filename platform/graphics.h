#pragma once
// The framework's drawing surface of a picture: filled rectangles, pictures
// drawn through their masks, 2-D objects, and text measuring.
#include "platform/color.h"
#include "platform/fonts.h"
#include "platform/picture.h"

#include <QColor>
#include <QString>

namespace platform {

class Object2D;

class Graphics {
public:
    // The surface of a picture; Picture::Graphics() makes and keeps it.
    explicit Graphics(Picture& target);
    // A surface without pixels, for measuring text only: drawing on it does
    // nothing. It measures like the surface of a fresh picture.
    Graphics();

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Colour of the next FillRect; stays in force until changed.
    QColor ForeColor = RGB(0, 0, 0);

    // Text settings used by StringWidth and StringHeight. An empty font name
    // means the default font; a size of 0 the default size (pixels).
    QString TextFont = kDefaultTextFont;
    double TextSize = kDefaultTextSize;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false; // kept for completeness; measures do not change with it

    // Recorded only: there is one renderer here, anti-aliased.
    bool UseOldRenderer = false;

    int Width() const;
    int Height() const;

    // Fills with ForeColor; anything outside the picture is clipped, and a
    // width or height of 0 or less fills nothing.
    void FillRect(int x, int y, int width, int height);

    // Draws a picture through its mask and Transparent setting (see Picture):
    // at its own size with its top-left corner at (x, y); scaled to
    // destWidth x destHeight; or only the source rectangle, scaled to the
    // destination size. Scaling is smooth. A source rectangle reaching past
    // the picture is cut to it, the destination shrinking in proportion.
    // A null picture throws std::invalid_argument.
    void DrawPicture(const PicturePtr& picture, int x, int y);
    void DrawPicture(const PicturePtr& picture, int x, int y, int destWidth, int destHeight);
    void DrawPicture(const PicturePtr& picture, int x, int y, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight);
    void DrawPicture(const Picture& picture, int x, int y);
    void DrawPicture(const Picture& picture, int x, int y, int destWidth, int destHeight,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight);

    // Draws a 2-D object with its origin at (x, y) (a StringShape: the
    // centre of its baseline; a RectShape: its centre).
    void DrawObject(const Object2D& object, double x, double y);

    // Width in pixels of the text (its widest line) in the current text settings.
    double StringWidth(const QString& text) const;
    // Height in pixels of the text wrapped at wrapWidth pixels (0: no wrap).
    int StringHeight(const QString& text, double wrapWidth) const;

private:
    TextStyle textStyle() const;
    QImage* pixels() const;

    Picture* target_ = nullptr;
};

} // namespace platform
