#pragma once
// Card payments that did not go through TEF, without their windows: the
// card receivables of the sale (CONTAS_RECEBER_ADM_CARTAO) and the brands.
#include "pos/core/dm.h"

#include <platform/sys/datetime.h>

#include <string>
#include <vector>

namespace pos::checkout {

struct TBandeira {
    int CODIGO = 0;
    std::string DESCRICAO, Tipo;  // "CRÉDITO" / "DÉBITO" (typed by code)
    Currency Taxa;
    int Dias = 0;
    bool Ativo = true;
};

class TDadosAdm {
public:
    explicit TDadosAdm(ContextoJanelas& dm) : dm_(dm) {}
    // A brand typed by its code: only active ones; credit fee and days for
    // "C", debit ones otherwise. False with the message shown (and no brand kept).
    bool BuscaBandeira(int codigo);
    // The brand chosen in the lookup: "Bandeira desativada" for an inactive one.
    bool EscolheBandeira(const TBandeira& b);
    // The brand lookup's search: "Palavra Chave" (the description contains the
    // text), "Nome" (begins with it), "Código" (that number, or every brand by
    // code when nothing is typed); inactive brands too, marked.
    std::vector<TBandeira> PesquisaBandeiras(const std::string& tipo, const std::string& texto);
    TBandeira Bandeira;
    // The PED sale whose card this is; 0: the till's open sale.
    int CodVendaPED = 0;
    // The checks of "&OK" ("" when the fields are complete); `campo` gets the
    // failing field in their order (0 brand, 1 customer, 2 value, 3 instalments).
    std::string Verifica(const std::string& codBandeira, const std::string& codCliente, Currency valor,
                         const std::string& parcelas, int* campo = nullptr) const;
    // One row per instalment (the last takes the remainder); the rows
    // written. A failing row is shown and the others go on.
    int Grava(int codCliente, Currency valor, int parcelas);
    // Closing: the sale's customer, when one was typed.
    void Fecha(int codCliente);
    // The card receivables already recorded for the open sale, by code.
    struct TParcelaCartao {
        int CODIGO = 0, PARCELA = 0;
        platform::sys::TDateTime EMISSAO = 0, VENCIMENTO = 0;
        Currency VALOR, TAXA;
        std::string BANDEIRA;
    };
    std::vector<TParcelaCartao> Parcelas();
    // "&Exclui": one of them; false with "Erro ao Excluir a Parcela" shown.
    bool ExcluiParcela(int codigo);

private:
    void Mensagem(const std::string& texto);
    int CodVenda() const;
    ContextoJanelas& dm_;
};

}  // namespace pos::checkout
