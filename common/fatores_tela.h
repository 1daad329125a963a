#pragma once
// The screen factors of forms designed for 1024 x 768: PW = screen width x 100
// / 1024, PH = screen height x 100 / 768 (percentages). Header only, so that
// windowless cores can size what their forms will show.
namespace common {

struct FatoresTela {
    int largura = 1024, altura = 768;
    double PW = 100, PH = 100;
};

inline FatoresTela FatoresDaTela(int largura, int altura) {
    return {largura, altura, largura * 100.0 / 1024, altura * 100.0 / 768};
}

// The height factor of a form that is not full screen: PW (plus 10 below 90)
// on 4:3 or taller screens, the mean of PW and PH on wider ones.
inline double FatorAlturaForm(const FatoresTela& t) {
    if (static_cast<double>(t.altura) / t.largura >= 0.75) return t.PW < 90 ? t.PW + 10 : t.PW;
    return (t.PW + t.PH) / 2;
}

}  // namespace common
