/*
 * Computes scaling factors from the screen or its work area, and loads skin pictures resized by
 * them. The picture functions all go through CarregaImagem2, which makes the resized QImage that
 * ImagemSkin owns.
 */
#include "pos/forms/escala.h"

#include "pos/core/dm.h"

#include <platform/ui/application.h>
#include <platform/ui/stdctrls.h>

#include <QImage>

#include <cmath>
#include <vector>

namespace pos {

namespace ui = platform::ui;

namespace {

// In the default rounding mode halves go to the even number: 12.5 gives 12 and 13.5 gives 14.
int Arredonda(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

FatoresTela FatoresDaTela() { return FatoresDaTela(ui::Screen::Width(), ui::Screen::Height()); }

FatoresTela FatoresDaAreaUtil(int* esquerda, int* topo) {
    int x = 0, y = 0, w = 0, h = 0;
    ui::Screen::WorkArea(x, y, w, h);
    if (esquerda) *esquerda = x;
    if (topo) *topo = y;
    // A work area without width or height falls back to the full screen's measure.
    return FatoresDaTela(w > 0 ? w : ui::Screen::Width(), h > 0 ? h : ui::Screen::Height());
}

void ScaleForm(ui::Form& f, bool telaInteira, const FatoresTela& t) { common::EscalaFormulario(f, telaInteira, t); }

ImagemSkin::ImagemSkin() : img_(std::make_unique<QImage>()) {}
// Defaulted here because unique_ptr needs the complete QImage type to delete it, and the header
// just declares it.
ImagemSkin::~ImagemSkin() = default;
ImagemSkin::ImagemSkin(ImagemSkin&&) noexcept = default;
ImagemSkin& ImagemSkin::operator=(ImagemSkin&&) noexcept = default;
bool ImagemSkin::Vazia() const { return img_->isNull(); }
int ImagemSkin::Largura() const { return img_->width(); }
int ImagemSkin::Altura() const { return img_->height(); }

ui::TColor ImagemSkin::Cor(int x, int y) const {
    if (!img_->valid(x, y)) return ui::clBlack;
    const QRgb p = img_->pixel(x, y);
    return ui::RGB(qRed(p), qGreen(p), qBlue(p));
}

bool ImagemSkin::Salva(const std::string& arquivo) const { return !Vazia() && img_->save(QString::fromStdString(arquivo)); }

bool CarregaImagem2(const std::string& arquivo, ImagemSkin& img, const FatoresTela& t) {
    QImage origem;
    if (!origem.load(QString::fromStdString(arquivo))) return false;
    // At least one pixel remains: a width of 1 at PW 40 gives 0.4, rounds to 0 and is raised to 1.
    const int w = std::max(1, Arredonda(origem.width() * t.PW / 100));
    const int h = std::max(1, Arredonda(origem.height() * t.PH / 100));
    img.Imagem() = origem.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

ImagemSkin CarregaImagem(const std::string& arquivo, const FatoresTela& t) {
    ImagemSkin img;
    // A failed load leaves the new picture empty, and its Cor then answers black.
    CarregaImagem2(arquivo, img, t);
    return img;
}

void CarregaImagem3(const std::string& arquivo, ImagemSkin* img, const FatoresTela& t) {
    if (img) CarregaImagem2(arquivo, *img, t);
}

// Coordinates refer to the resized picture: at PW 125, x = 100 falls on column 80 of the file. The
// file is loaded again at each call.
ui::TColor BuscaCor(const std::string& arquivo, int x, int y, const FatoresTela& t) {
    return CarregaImagem(arquivo, t).Cor(x, y);
}

}  // namespace pos
