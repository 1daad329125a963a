/*
 * Draws clothing labels on the printer held in etq_, either fixed samples or a list of records.
 * Imprime walks the records, opens the printer when a row starts, has Etiqueta5x7 or Etiqueta3x6
 * draw a label at its position, and sends the row once it is full or the list ends. A row is thus
 * one cycle of activate, draw, print and deactivate, and the drawing methods rely on AtivarOrviETQ
 * having run. Modelo, Porta, LarguraLogo and LetrasPreco are read while printing, so the caller
 * sets them first.
 */
#include "backoffice/products/labels/clothing_labels.h"

#include "backoffice/products/labels/queue.h"

#include "common/text_helpers.h"
#include "platform/sys/encoding.h"
#include "platform/sys/error.h"
#include "platform/sys/format.h"

namespace backoffice::products::labels {

using devices::labels::TOrviETQBarraExibeCodigo;
using devices::labels::TOrviETQModelo;
using O = devices::labels::TOrviETQOrientacao;

// The price is written with two decimals and its digits are swapped for the letters at those
// indexes. With PERNAMBUCO, 12.50 becomes the digits 1250 and then ERMP.
std::string TClothingLabels::CodigoPreco(Currency atacado, const std::string& letras) {
    const std::string digitos =
        common::RetiraMascara(platform::sys::FormatFloat("0.00", atacado.ToDouble()));
    std::string out;
    // A digit with no letter is dropped without a mark: with the letters PER, 1250 gives ERP.
    // Letters are picked by byte, so each must be a single-byte character.
    for (char d : digitos)
        if (d >= '0' && d <= '9' && static_cast<std::size_t>(d - '0') < letras.size()) out += letras[d - '0'];
    return out;
}

std::string TClothingLabels::ConteudoBarras(int codPro, int digitos) {
    return common::CompletaEsquerda(std::to_string(codPro), std::to_string(digitos), "0");
}

// Counts code points, not bytes, so an accented letter is not cut in half. For a name of 40
// characters, start 33 and length 32 give the last 8.
std::string TClothingLabels::Trecho(const std::string& nome, int inicio, int tamanho) {
    const std::u32string cps = platform::sys::Utf8ToCodePoints(nome);
    // A start past the end gives an empty text; without this test substr would throw on a short
    // name.
    if (static_cast<std::size_t>(inicio - 1) >= cps.size()) return {};
    return platform::sys::CodePointsToUtf8(cps.substr(inicio - 1, tamanho));
}

// Settings are applied again at every activation, so a changed Modelo or Porta counts from the
// next row on.
void TClothingLabels::AtivarOrviETQ() {
    etq_.SetModelo(Modelo);
    etq_.SetPorta(Porta);
    etq_.ETQ().LimparMemoria = true;
    etq_.Ativar();
}

void TClothingLabels::TesteEtq5x7() { Teste(true); }
void TClothingLabels::TesteEtq3x6() { Teste(false); }

void TClothingLabels::Teste(bool grande) {
    try {
        AtivarOrviETQ();
        Pausa(200);
        if (Modelo == TOrviETQModelo::etqPpla) {
            if (grande) {
                // The second pass shifts everything by 500, that is 50 mm, to fill the right label
                // of the row.
                for (int h : {0, 500}) {
                    etq_.ImprimirImagem(1, 560, 5 + h, "IMG");
                    etq_.ImprimirTexto(O::orNormal, 2, 2, 2, 600, 280 + h, "1 LINHA");
                    etq_.ImprimirTexto(O::orNormal, 2, 2, 2, 550, 280 + h, "2 LINHA");
                    etq_.ImprimirTexto(O::orNormal, 2, 2, 2, 500, 5 + h, "TESTANDO ETIQUE.");
                    etq_.ImprimirTexto(O::orNormal, 2, 2, 2, 450, 5 + h, "ULTIMA LINHA....");
                    etq_.ImprimirCaixa(340, 30 + h, 450, 90, 4, 4, 0);
                    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 390, 40 + h, "SETOR : GERAL");
                    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 350, 40 + h, "UNIDADE : PC");
                    etq_.ImprimirTexto(O::orNormal, 2, 3, 2, 280, 40 + h, "R$:");
                    etq_.ImprimirTexto(O::orNormal, 2, 3, 2, 230, 40 + h, "20.33");
                    etq_.ImprimirTexto(O::orNormal, 1, 2, 2, 195, 40 + h, "COD SECRETO");
                    etq_.ImprimirBarras(O::orNormal, "F", "3", "3", 32, 10 + h, "123456789012", 90,
                                        TOrviETQBarraExibeCodigo::becSIM);
                }
            } else {
                etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 430, 5, "1 LINHA");
                etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 400, 5, "2 LINHA");
                etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 370, 5, "TESTANDO ETIQUE.");
                etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 340, 5, "ULTIMA LINHA....");
                etq_.ImprimirCaixa(250, 5, 320, 90, 2, 2, 0);
            }
        }
        etq_.Imprimir(1, 600);
        etq_.Desativar();
    } catch (const std::exception& e) {
        // The port is released before the new exception leaves, so a later test can activate
        // again.
        etq_.Desativar();
        throw platform::sys::Exception(std::string("Erro ao imprimir teste!\r") + e.what());
    }
}

void TClothingLabels::Etiqueta5x7(const LabelRecord& r, int posicao) {
    const int h = posicao == 1 ? 0 : 500;
    // Without a loaded logo a width of 180 is assumed, which centres the picture at (500 - 180) /
    // 2 = 160 within the label.
    const int largura = LarguraLogo > 0 ? LarguraLogo : 180;
    const std::string nome = TiraEspacos(r.NOOME);
    const std::string barras = ConteudoBarras(r.COD_PRO, 12);
    etq_.ImprimirImagem(1, 560, (500 - largura) / 2 + h, "IMG");
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 600, 280 + h, "");
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 550, 280 + h, "");
    // Two lines of 32 characters hold the name; what follows character 64 is not printed.
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 500, 5 + h, Trecho(nome, 1, 32));
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 450, 5 + h, Trecho(nome, 33, 32));
    etq_.ImprimirCaixa(340, 30 + h, 450, 90, 4, 4, 0);
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 390, 40 + h, "Cor:" + r.COR + " Tam.:" + r.TAMANHO);
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 350, 40 + h, "REF:" + r.REFERENCIA);
    etq_.ImprimirBarras(O::orNormal, "D", "7", "4", 245, 10 + h, barras, 60, TOrviETQBarraExibeCodigo::becSIM);
    etq_.ImprimirTexto(O::orNormal, 2, 2, 2, 195, 40 + h, "COD: " + CodigoPreco(r.VALOR_ATACADO, LetrasPreco));
    etq_.ImprimirBarras(O::orNormal, "D", "7", "4", 52, 10 + h, barras, 90, TOrviETQBarraExibeCodigo::becSIM);
    // This column does not follow h: the right label starts at 510, not at 32 + 500.
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 10, posicao == 1 ? 32 : 510,
                       "R$ :" + platform::sys::FormatFloat("0.00", r.valorV));
}

void TClothingLabels::Etiqueta3x6(const LabelRecord& r, int posicao) {
    static const int kNome[] = {5, 350, 685}, kCaixa[] = {5, 345, 685}, kTexto[] = {15, 360, 695},
                     kCodigo[] = {20, 360, 700}, kPreco[] = {32, 372, 712};
    // posicao has to be 1, 2 or 3, since it indexes the column tables above.
    const int i = posicao - 1;
    const std::string nome = TiraEspacos(r.NOOME);
    // The first line takes 21 characters and the others 22, so they start at 22, 44 and 66 and the
    // name ends at character 87.
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 430, kNome[i], Trecho(nome, 1, 21));
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 400, kNome[i], Trecho(nome, 22, 22));
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 370, kNome[i], Trecho(nome, 44, 22));
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 340, kNome[i], Trecho(nome, 66, 22));
    etq_.ImprimirCaixa(250, kCaixa[i], 310, 90, 2, 2, 0);
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 260, kTexto[i], "Cor:" + r.COR + " Tam.:" + r.TAMANHO);
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 300, kTexto[i], "REF:" + r.REFERENCIA);
    etq_.ImprimirBarras(O::orNormal, "D", "7", "4", 160, kCaixa[i], ConteudoBarras(r.COD_PRO, 8), 60,
                        TOrviETQBarraExibeCodigo::becSIM);
    etq_.ImprimirTexto(O::orNormal, 2, 1, 2, 100, kCodigo[i], "COD: " + CodigoPreco(r.VALOR_ATACADO, LetrasPreco));
    etq_.ImprimirTexto(O::orNormal, 2, 1, 1, 10, kPreco[i], "R$ :" + platform::sys::FormatFloat("0.00", r.valorV));
}

void TClothingLabels::ImpEtq5x7(const std::vector<LabelRecord>& registros) { Imprime(registros, 2); }
void TClothingLabels::ImpEtq3x6(const std::vector<LabelRecord>& registros) { Imprime(registros, 3); }

// With five records and two a row, two full rows are sent inside the loop and the fifth label goes
// out after it. An empty list never opens the port.
void TClothingLabels::Imprime(const std::vector<LabelRecord>& registros, int porLinha) {
    try {
        int posicao = 1;
        for (const auto& r : registros) {
            if (posicao == 1) {
                AtivarOrviETQ();
                Pausa(200);
            }
            porLinha == 2 ? Etiqueta5x7(r, posicao) : Etiqueta3x6(r, posicao);
            if (posicao == porLinha) {
                etq_.Imprimir(1, 600);
                etq_.Desativar();
                Pausa(200);
                posicao = 1;
            } else {
                ++posicao;
            }
        }
        // A position above 1 means that the last row was begun but not filled, so it is still
        // waiting to be sent.
        if (posicao > 1) etq_.Imprimir(1, 600);
        if (etq_.Ativo()) etq_.Desativar();
    } catch (...) {
        // Leave no port open behind an error; the window shows it.
        etq_.Desativar();
        // Rethrown unchanged, so the caller sees the first error; rows sent before it stay
        // printed.
        throw;
    }
}

}  // namespace backoffice::products::labels
