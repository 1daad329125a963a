#pragma once
// The correction letter (CC-e, event 110110) of an authorised NF-e: a row of
// NOTA_FISCAL_CCE sent as an event and its answer recorded (135 accepted:
// "A", the note's other letters "C", NOTA_FISCAL.CORRECAO "S"; 573
// duplicate: "S"), then handed to the accounting integration.
#include "nfeprogram/dm.h"

#include <functional>
#include <string>

namespace common::contabil {
class TQuorvela;
}

namespace nfeprogram {

struct AmbienteCCe {
    // The message box; unset: dm.Aviso.
    std::function<void(const std::string&)> mensagem;
    // The letter's print (the manager's letter page); unset: none.
    std::function<void(int cod)> imprime;
    // The status window: shown with a text, hidden with "".
    std::function<void(const std::string&)> status;
    // The accounting library; unset: the installed one.
    common::contabil::TQuorvela* quorvela = nullptr;
};

// EnviaCCe(COD, COD_NF): the letter sent and its answer recorded. The series,
// key and number are those of the note. False unless the letter was accepted.
bool EnviaCCe(TDM& dm, int cod, int codNf, const AmbienteCCe& ambiente = {});

// TDM.EnviaCartaCorrecao: an accepted letter to the maker's accounting
// service when QUORVELA_<nn>.ini exists with TIPO "1" and the event file
// exists; the `cnpj` argument is not used (the company's stored CNPJ goes).
// Always false; a result that is no number is shown when `mostrar`.
bool EnviaCartaCorrecao(TDM& dm, bool mostrar, const std::string& serie, const std::string& chave,
                        const std::string& cnpj, const std::string& numero, const std::string& dataHora,
                        const std::string& sequencia, const std::string& correcao, const std::string& arquivo,
                        common::contabil::TQuorvela* quorvela = nullptr,
                        const std::function<void(const std::string&)>& mensagem = {});

}  // namespace nfeprogram
