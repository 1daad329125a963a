#pragma once
// Small same-sized pictures kept by index: the icons a grid draws into its
// cells or a legend shows beside its captions.
#include "platform/ui/component.h"
#include "platform/ui/types.h"

#include <memory>
#include <string>
#include <vector>

class QPixmap;
class QLabel;

namespace platform::ui {

// Owned by a form (and named), the form's screen scaling finds it.
class ImageList : public Component {
public:
    explicit ImageList(int width = 16, int height = 16, Component* owner = nullptr);
    ~ImageList() override;
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(pictures_.size()); }
    // A new size for the list and every picture in it.
    void SetSize(int width, int height);
    // A picture file scaled to the list's size; throws when it is no picture.
    int AddFromFile(const std::string& path);
    // A drawn badge: a rounded square of `background` with a short text in
    // `text` colour (a mark such as "✓" or "E").
    int AddBadge(TColor background, TColor text, const std::string& glyph);
    // For the layer's drawing; nullptr outside 0..Count()-1.
    const QPixmap* Pixmap(int index) const;

private:
    int width_, height_;
    std::vector<std::unique_ptr<QPixmap>> pictures_;
};

// A control showing one picture of an image list.
class ImageListPicture : public Control {
public:
    explicit ImageListPicture(Component* owner);
    void SetPicture(const ImageList* images, int index);
    int Index() const { return index_; }

private:
    QLabel* label_;
    int index_ = -1;
};

}  // namespace platform::ui
