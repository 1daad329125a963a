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

int Arredonda(double v) { return static_cast<int>(std::nearbyint(v)); }

void Fontes(ui::Control& c, double media, const std::vector<ui::Control*>& todos) {
    if (c.HasOwnFont()) {
        ui::Font f = c.Font();
        f.size = std::max(1, Arredonda(f.size * media / 100));
        c.SetFont(f);
    }
    for (ui::Control* filho : todos)
        if (filho->Parent() == &c) Fontes(*filho, media, todos);
}

}  // namespace

FatoresTela FatoresDaTela(int largura, int altura) {
    FatoresTela t;
    t.largura = largura;
    t.altura = altura;
    t.PW = largura * 100.0 / 1024;
    t.PH = altura * 100.0 / 768;
    return t;
}

FatoresTela FatoresDaTela() { return FatoresDaTela(ui::Screen::Width(), ui::Screen::Height()); }

FatoresTela FatoresDaAreaUtil(int* esquerda, int* topo) {
    int x = 0, y = 0, w = 0, h = 0;
    ui::Screen::WorkArea(x, y, w, h);
    if (esquerda) *esquerda = x;
    if (topo) *topo = y;
    return FatoresDaTela(w > 0 ? w : ui::Screen::Width(), h > 0 ? h : ui::Screen::Height());
}

void ScaleForm(ui::Form& f, bool telaInteira, const FatoresTela& t) {
    const double ratio = static_cast<double>(t.altura) / t.largura;
    if (telaInteira) {
        f.SetBounds(0, 0, Arredonda(f.Width() * t.PW / 100), Arredonda(f.Height() * t.PH / 100));
    } else {
        const double fator = FatorAlturaForm(t.largura, t.altura);
        const int h = Arredonda(fator * f.Height() / 100), w = Arredonda(f.Width() * t.PW / 100);
        f.SetBounds((t.largura - w) / 2, (t.altura - h) / 2, w, h);
    }
    std::vector<ui::Control*> controles;
    for (std::size_t i = f.ComponentCount(); i-- > 0;) {
        auto* c = dynamic_cast<ui::Control*>(f.Components(i));
        if (!c) continue;
        controles.push_back(c);
        c->SetBounds(Arredonda(c->Left() * t.PW / 100), Arredonda(c->Top() * t.PH / 100),
                     Arredonda(c->Width() * t.PW / 100), Arredonda(c->Height() * t.PH / 100));
        if (auto* l = dynamic_cast<ui::Label*>(c); l && ratio >= 0.75) {
            ui::Font fo = l->Font();
            fo.size = std::max(1, Arredonda(fo.size * t.PW / 100));
            l->SetFont(fo);
        }
    }
    Fontes(f, (t.PW + t.PH) / 2, controles);
}

ImagemSkin::ImagemSkin() : img_(std::make_unique<QImage>()) {}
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
    const int w = std::max(1, Arredonda(origem.width() * t.PW / 100));
    const int h = std::max(1, Arredonda(origem.height() * t.PH / 100));
    img.Imagem() = origem.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

ImagemSkin CarregaImagem(const std::string& arquivo, const FatoresTela& t) {
    ImagemSkin img;
    CarregaImagem2(arquivo, img, t);
    return img;
}

void CarregaImagem3(const std::string& arquivo, ImagemSkin* img, const FatoresTela& t) {
    if (img) CarregaImagem2(arquivo, *img, t);
}

ui::TColor BuscaCor(const std::string& arquivo, int x, int y, const FatoresTela& t) {
    return CarregaImagem(arquivo, t).Cor(x, y);
}

}  // namespace pos
