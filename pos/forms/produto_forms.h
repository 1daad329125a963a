#pragma once
// The sale screen's product windows: the lookup, the price check by barcode and
// the totals in and out of promotion.
#include "pos/sale/balanca.h"
#include "pos/sale/documentos_venda.h"
#include "pos/sale/vendas_caixa.h"

#include <common/interposer.h>
#include <common/lookup_form.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>

namespace pos {

// Product lookup: the caller sets Tag; 0 hands the barcode to the sale screen.
// Its own layout over the lookup base, its rows from the product search.
class TFrmConsProd : public common::TFrmConsNovo {
public:
    TFrmConsProd(platform::ui::Component* owner, ContextoJanelas& dm);
    platform::ui::RadioGroup* RDG;
    common::TEdit* EdtConsulta;
    platform::ui::StringGrid* Grade;
    // Tag 0: the chosen barcode, appended to the sale screen's code.
    std::function<void(const std::string& barra)> AoEscolherVenda;
    // Tags 1 to 5: code and name into the caller's two edits.
    std::function<void(int codigo, const std::string& nome)> AoEscolherCodigo;
    void Pesquisa();
    // Enter in the grid (checks the stock for Tags 0 and 1) or a double click.
    void Escolhe(bool verificaEstoque);

private:
    struct Linha {
        int codigo;
        std::string nome, barra;
        Currency estoque;
    };
    std::vector<Linha> linhas_;
    ContextoJanelas& dm_;
    bool somenteComEstoque_ = false;
};

// Price check by barcode, opened with F2 from the product lookup: its own
// layout over the lookup base, Enter in the barcode its search.
class TFrmConsProdCodBarra : public common::TFrmConsNovo {
public:
    TFrmConsProdCodBarra(platform::ui::Component* owner, ContextoJanelas& dm);
    common::TEdit* EdtCodBarra;
    platform::ui::Label *EdtNome, *EdtValor, *LUnid, *LabelPromocao;
    // Enter in the barcode field.
    void Consulta();

private:
    void Limpa();
    ContextoJanelas& dm_;
    int tamanhoBalanca_ = 0;
};

// Totals of the items in promotion and out of it, filled by the checkout before showing.
class TFrmTotalProdutos : public common::TForm {
public:
    explicit TFrmTotalProdutos(platform::ui::Component* owner);
    platform::ui::Label *EdtPromocao, *EdtForaPromocao;
    void Preenche(Currency promocao, Currency foraPromocao);
};

}  // namespace pos
