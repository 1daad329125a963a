/*
 * Sends a finished matrix page to the printer port, directly or through a modal preview. Both
 * SaidaMatriz overloads choose the way from saida.visualizar, and both ways end in the same
 * Imprime, which turns a printing failure into a message instead of passing the exception on.
 */
#include "common/saida_matricial_form.h"

#include "common/control_builder.h"
#include "common/interposer.h"

#include <platform/ui/messages.h>

#include <algorithm>

namespace common {

namespace ui = platform::ui;

namespace {

void Imprime(const TMatriz& pagina, const std::string& porta, bool continuo) {
    try {
        TMatrixPrinter::Imprime(pagina, porta, continuo);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace

void PreviaMatricial(ui::Component* dono, const char* titulo, const TMatriz& pagina, const std::string& porta,
                     bool continuo) {
    TForm p(dono);
    p.SetName("FrmPreviaMatricial");
    p.SetCaption(titulo);
    // Wide enough for the page's columns (80 or 140) in the fixed font.
    const int largura = std::max(560, pagina.Colunas() * 7 + 20);
    // 80 columns give 80 * 7 + 20 = 580 pixels and 140 give 1000; 77 columns or fewer stay at the
    // 560 minimum.
    p.SetClientSize(largura, 556);
    auto* memo = Cria<TMemo>(&p, &p, "MemoPrevia", 4, 4, largura - 8, 512);
    ui::Font fonte = memo->Font();
    fonte.name = "Courier New";
    memo->SetFont(fonte);
    memo->Lines().SetText(pagina.Texto());
    memo->SetReadOnly(true);
    auto* imprimir = Cria<ui::Button>(&p, &p, "BtnImprimir", largura - 208, 522, 100, 26);
    imprimir->SetCaption("&Imprimir");
    auto* fechar = Cria<ui::Button>(&p, &p, "BtnFechar", largura - 104, 522, 100, 26);
    fechar->SetCaption("&Fechar");
    // From the preview the page ends where the printout does.
    imprimir->OnClick = [&](ui::Component&) {
        // Imprime returns normally after showing a failure, so the window closes after a failed
        // printout too.
        Imprime(pagina, porta, continuo);
        p.Close();
    };
    fechar->OnClick = [&p](ui::Component&) { p.Close(); };
    // The click handlers hold references to p and to the arguments; they stay valid because
    // ShowModal blocks until the window is closed.
    p.ShowModal();
}

void SaidaMatriz(ui::Component* owner, const char* titulo, const TMatriz& pagina) {
    const auto saida = LeSaidaMatricial();
    // The preview prints with form feeds here and the direct way without them, whereas the other
    // overload uses one value for both.
    if (saida.visualizar) return PreviaMatricial(owner, titulo, pagina, saida.porta, false);
    Imprime(pagina, saida.porta, true);
}

void SaidaMatriz(ui::Component* owner, const char* titulo, const TMatriz& pagina,
                 const SaidaMatricial& saida, bool continuo) {
    if (saida.visualizar) return PreviaMatricial(owner, titulo, pagina, saida.porta, continuo);
    Imprime(pagina, saida.porta, continuo);
}


}  // namespace common
