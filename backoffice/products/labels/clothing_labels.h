#pragma once
// The clothing labels of the label set-up window: a test label and the
// printing of the label table in the 50 x 70 mm layout (two labels a row,
// with the logo) and the 35 x 60 mm layout (three a row), in tenths of a
// millimetre on a PPLA printer through TOrviETQ.
#include <functional>
#include <string>
#include <vector>

#include "devices/labels/etq.h"
#include "platform/sys/currency.h"

namespace backoffice::products::labels {

using platform::sys::Currency;

// One printed label (one record of the label table).
struct LabelRecord {
    int COD_PRO = 0;
    std::string NOOME;
    double valorV = 0;
    double valorP = 0;
    std::string UNIDADE;
    std::string SETOR;
    Currency VALOR_ATACADO;
    std::string COR;
    std::string TAMANHO;
    std::string REFERENCIA;
};

// The shop's letters for the digits 0 to 9 of the coded wholesale price.
inline constexpr const char* kLetrasPrecoPadrao = "PERNAMBUCO";

class TClothingLabels {
public:
    explicit TClothingLabels(devices::labels::TOrviETQ& etq) : etq_(etq) {}

    devices::labels::TOrviETQModelo Modelo = devices::labels::TOrviETQModelo::etqPpla;
    std::string Porta = "LPT1";
    // Width in pixels of the logo picture; 0 when none is loaded.
    int LarguraLogo = 0;
    std::string LetrasPreco = kLetrasPrecoPadrao;
    // The pauses the printer needs after activation; tests pass none.
    std::function<void(int ms)> Esperar;

    void AtivarOrviETQ();
    // Test labels; an error deactivates and comes back as
    // "Erro ao imprimir teste!" + CR + the message.
    void TesteEtq5x7();
    void TesteEtq3x6();
    // The label table; on an error the port is closed and the error raised.
    void ImpEtq5x7(const std::vector<LabelRecord>& registros);
    void ImpEtq3x6(const std::vector<LabelRecord>& registros);

    static std::string CodigoPreco(Currency atacado, const std::string& letras);
    static std::string ConteudoBarras(int codPro, int digitos);
    // Characters [inicio, inicio + tamanho) of the name, from 1.
    static std::string Trecho(const std::string& nome, int inicio, int tamanho);

private:
    void Pausa(int ms) const {
        if (Esperar) Esperar(ms);
    }
    void Teste(bool grande);
    void Imprime(const std::vector<LabelRecord>& registros, int porLinha);
    void Etiqueta5x7(const LabelRecord& r, int posicao);
    void Etiqueta3x6(const LabelRecord& r, int posicao);

    devices::labels::TOrviETQ& etq_;
};

}  // namespace backoffice::products::labels
