#pragma once
// Screen scaling of the point of sale's forms, designed for 1024 x 768:
// PW = screen width x 100 / 1024, PH = screen height x 100 / 768.
#include <common/escala_tela.h>

#include <platform/ui/form.h>
#include <platform/ui/types.h>

#include <memory>
#include <string>

class QImage;

namespace pos {

using common::FatoresDaTela;
using common::FatoresTela;
// The station's screen.
FatoresTela FatoresDaTela();
// The part of the screen a window may take (the taskbar left out), and where it begins.
FatoresTela FatoresDaAreaUtil(int* esquerda = nullptr, int* topo = nullptr);

// The shared scaling (common/escala_tela.h) on the station's screen.
void ScaleForm(platform::ui::Form& f, bool telaInteira, const FatoresTela& t = FatoresDaTela());

// A skin picture scaled to the screen.
class ImagemSkin {
public:
    ImagemSkin();
    ~ImagemSkin();
    ImagemSkin(ImagemSkin&&) noexcept;
    ImagemSkin& operator=(ImagemSkin&&) noexcept;
    bool Vazia() const;
    int Largura() const;
    int Altura() const;
    // The colour ($00BBGGRR) of a pixel; black outside the picture.
    platform::ui::TColor Cor(int x, int y) const;
    // Writes the picture (PNG or JPEG by the name) for a picture control.
    bool Salva(const std::string& arquivo) const;
    const QImage& Imagem() const { return *img_; }
    QImage& Imagem() { return *img_; }

private:
    std::unique_ptr<QImage> img_;
};

// Loads the picture file into `img` resized to (width x PW / 100) x
// (height x PH / 100), smoothly; false (img untouched) when it is no picture.
bool CarregaImagem2(const std::string& arquivo, ImagemSkin& img, const FatoresTela& t = FatoresDaTela());
ImagemSkin CarregaImagem(const std::string& arquivo, const FatoresTela& t = FatoresDaTela());
// The same into an existing picture; nothing when there is none, drawing
// errors ignored.
void CarregaImagem3(const std::string& arquivo, ImagemSkin* img, const FatoresTela& t = FatoresDaTela());
// The colour of the scaled skin picture at (x, y): forms paint their
// backgrounds with it so that they match the skin.
platform::ui::TColor BuscaCor(const std::string& arquivo, int x, int y, const FatoresTela& t = FatoresDaTela());

}  // namespace pos
