/*
 * Keeps pixmaps of one shared size, loaded from files or painted as badges, and hands them out by
 * index. Both ways of adding append to the same vector and return the new index, and nothing
 * removes a picture, so an index stays good for the list's life. ImageListPicture puts its own
 * copy into a label, so a later SetSize shows there only after another SetPicture.
 */
#include "platform/ui/imagelist.h"

#include "platform/ui/detail/qt.h"

#include <platform/sys/error.h>

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace platform::ui {

using detail::Q;

ImageList::ImageList(int width, int height, Component* owner) : Component(owner), width_(width), height_(height) {}
ImageList::~ImageList() = default;

void ImageList::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    // Assigning through the pointer keeps each QPixmap at its address, so pointers from Pixmap
    // stay valid.
    for (auto& p : pictures_)
        *p = p->scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int ImageList::AddFromFile(const std::string& path) {
    QPixmap p;
    // Throws before anything is added, so a failed load leaves Count unchanged.
    if (!p.load(Q(path))) throw platform::sys::Exception("Não foi possível abrir a imagem " + path);
    pictures_.push_back(std::make_unique<QPixmap>(p.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    return Count() - 1;
}

int ImageList::AddBadge(TColor background, TColor text, const std::string& glyph) {
    auto p = std::make_unique<QPixmap>(width_, height_);
    // A new QPixmap starts with undefined content; this keeps the corners outside the rounded
    // square clear.
    p->fill(Qt::transparent);
    {
        QPainter g(p.get());
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(detail::ToQColor(background));
        // Inset by half a pixel: at width 16 the square runs from 0.5 to 15.5.
        g.drawRoundedRect(QRectF(0.5, 0.5, width_ - 1, height_ - 1), 3, 3);
        QFont f;
        f.setBold(true);
        f.setPixelSize(height_ * 3 / 4);
        g.setFont(f);
        g.setPen(detail::ToQColor(text));
        g.drawText(QRect(0, 0, width_, height_), Qt::AlignCenter, Q(glyph));
    }
    pictures_.push_back(std::move(p));
    return Count() - 1;
}

const QPixmap* ImageList::Pixmap(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return pictures_[static_cast<std::size_t>(index)].get();
}

ImageListPicture::ImageListPicture(Component* owner) : Control(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
    label_->resize(16, 16);
    label_->setAlignment(Qt::AlignCenter);
    SetTabStop(false);
}

void ImageListPicture::SetPicture(const ImageList* images, int index) {
    index_ = index;
    const QPixmap* p = images ? images->Pixmap(index) : nullptr;
    if (p) label_->setPixmap(*p);
    else label_->clear();
}

}  // namespace platform::ui
