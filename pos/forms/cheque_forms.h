#pragma once
// Cheques: those of the sale, and a customer's cheque record with one cheque
// and the customer's card.
#include "pos/checkout/cheques.h"
#include "pos/sale/vendas_caixa.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

class TFrmLancCheques : public common::TForm {
public:
    TFrmLancCheques(platform::ui::Component* owner, ContextoJanelas& dm, int codVenda, Currency valor, int codCliente);
    checkout::TLancCheques Lanc;
    platform::ui::Edit *EdtCodCliente, *EdtNomeCliente, *EdtCodEmitente, *EdtNomeEmitente, *EdtCodBanco, *EdtNomeBanco;
    platform::ui::Edit *EdtAgencia, *EdtConta, *EdtNumero, *EdtDias, *EdtObs;
    // Issue and due dates as typed; leaving the days sets the due date.
    platform::ui::MaskEdit *EdtDataEmi, *EdtDataVenc;
    platform::ui::CurrencyEdit* EdtValor;
    platform::ui::StringGrid* Grid;
    platform::ui::Button *BtnOk, *BtnSair, *BtnExcluir;
    bool Ok();
    // The grid's cheque ("&Excluir" asks "Confirma a Exclusão do Cheque?" first).
    void Exclui();
    void Recarrega();

private:
    std::unique_ptr<common::CampoCodigo> campoCliente_, campoEmitente_, campoBanco_;
    std::vector<checkout::TCheque> cheques_;
};

// "Consulta de Banco": F2 in the cheque entry's bank code (Tag 4); the choice
// goes to the receiver of "FrmConsBanco" (the bank field).
class TFrmConsBanco : public common::TFrmConsNovo {
public:
    TFrmConsBanco(platform::ui::Component* owner, checkout::TLancCheques& lanc);
    platform::ui::ComboBox* ComboCons;
    platform::ui::Edit* EdtCons;
    platform::ui::StringGrid* Grid;
    std::vector<checkout::TLancCheques::TBanco> Linhas;
    void Pesquisa();
    void Escolhe();

private:
    checkout::TLancCheques& lanc_;
};

// One cheque of the cheque record, shown only; freed on close.
class TFrmDadosCheque : public common::TForm {
public:
    TFrmDadosCheque(platform::ui::Component* owner, const checkout::TCheque& cheque);
    // The shown fields by their captions (e.g. "Valor").
    std::string Campo(const std::string& titulo) const;

private:
    std::vector<std::pair<std::string, platform::ui::Edit*>> campos_;
};

// The card of the cheque record's customer, shown only; freed on close.
class TFrmDadosCadCliente : public common::TForm {
public:
    TFrmDadosCadCliente(platform::ui::Component* owner, ContextoJanelas& dm, int codCli, const std::string& nome);
    platform::ui::Label* LBloqueado;
    std::string Campo(const std::string& titulo) const;

private:
    std::vector<std::pair<std::string, platform::ui::Edit*>> campos_;
};

// A customer's cheque record and cheque credit, opened from the sale screen;
// it may choose the customer for a sale paid by cheque.
class TFrmConsCheque : public common::TForm {
public:
    TFrmConsCheque(platform::ui::Component* owner, ContextoJanelas& dm, TVendasCaixa& venda);
    platform::ui::Edit *EdtCodCli, *EdtNomeCli;
    platform::ui::Label *LAtivo, *LTipoCredito;
    platform::ui::CurrencyEdit *EdtLimite, *EdtChequesOK, *EdtChequesAberto, *EdtChequesDev, *EdtSaldo;
    platform::ui::Memo* MemoObs;
    platform::ui::StringGrid* Grid;
    platform::ui::Button *BtnLocalizar, *BtnCliente, *BtnSelecionar, *BtnCancelar, *BtnSair;
    std::optional<checkout::TRegistroCheques> Registro;
    // The supervisor's release; by default the release window and a check of his sign-in.
    std::function<bool()> PedeLiberacao;
    void Limpa();
    // Leaving EdtCodCli: the customer and his cheques.
    void BuscaCliente();
    // The cheque of the grid's selected row (none when empty).
    const checkout::TCheque* ChequeSelecionado() const;
    // "&Selecionar Cliente": false when a needed release was not given.
    bool Seleciona();
    void Cancela();

private:
    void MostraRegistro();
    ContextoJanelas& dm_;
    TVendasCaixa& venda_;
    int registroDe_ = 0;  // the customer whose record `Registro` holds
    std::unique_ptr<common::CampoCodigo> campoCli_;
};

}  // namespace pos::fechamento
