#pragma once
// The receivables windows over receber.h: the receipt screen
// TFrmContasRecRec; the other windows of the receivables are in their own
// headers, included here for the callers that name them all.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/cons_receber_form.h"
#include "backoffice/finance/ganchos_receber.h"
#include "backoffice/finance/lanc_receber_form.h"
#include "backoffice/finance/parcela_receber_form.h"
#include "backoffice/finance/recebimento_form.h"
#include "backoffice/finance/recibos.h"
#include "backoffice/finance/totais_adiados.h"
#include "backoffice/finance/venda_receber_form.h"

#include <boleto/boleto.h>

#include <common/matriz.h>
#include <common/matrix_printer.h>
#include <common/saida_matricial_form.h>

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/imagelist.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace backoffice::finance {

class TFrmContasRecRec : public common::TForm {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmContasRecRec(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu = 0);
    ~TFrmContasRecRec() override;

    int codcod = 0;  // the customer the overdue notice opens the screen on (Tag 101)
    ui::ImageList Imagens{16, 16};  // 0: the mark of an instalment with a boleto
    // The NF-e program's screen: no Boletos tab nor boleto buttons, the receipt on the matrix grid.
    void VarianteNFe();
    bool EhVarianteNFe() const { return nfe_; }
    const std::string& ReciboMatrizTexto() const { return reciboMatriz_; }
    const std::string& ExtratoMatrizTexto() const { return extratoMatriz_; }

    ui::RadioButton *RdgCliente, *RdgDocumento;
    ui::Label *LblCodCli, *LblNomeCli, *LblSituacao;
    common::TEdit *EdtCodCli, *EdtNomeCli, *EdtDocumento;
    ui::SpeedButton* BtnConsCli;
    common::TMaskEdit *EdtDataRecebidas, *EdtDataJuros;
    ui::CheckBox *CheckEmp, *chkCalcJuros;
    ui::Button* BtnOk;
    ui::PageControl *PageControl1, *PageCredito, *PageCheque;
    ui::TabSheet *TabCrediario, *TabCheque, *TabAReceber, *TabRecebidas, *TabBoletos;
    ui::DBGrid *DBGridARec, *DBGridRec, *DBGridBoletos, *DBGridCheque;
    // The totals: captions and values.
    ui::Label *LblTotalLiquido, *LblValorBruto, *LblValorAcrescimo, *LblValorDesconto, *LblValorDevolucao,
        *LblValorLiquido, *LblSaldoDevedor, *LblSaldoAtual, *LblTotalAtrasado, *LblLimite;
    ui::Label *LblAbertos, *LblDepPri, *LblDepSeg, *LblPagos, *LblDevPri, *LblDevSeg, *LblQtdCheques,
        *LblChSaldoDevedor, *LblChSaldoAtual, *LblChLimite, *LblSituacaoCheque;
    ui::Button *BtnAlterarSituacao, *BtnSel, *BtnRec, *BtnDev, *BtnExt, *BtnRecibo, *BtnItens, *BtnDadosVendas,
        *BtnFicha, *BtnLancar, *BtnObs, *btnBoletos, *btnImprime, *btnExcluiBoleto, *BtnSair, *BtnFichaCheque,
        *BtnLancarCheque;
    ui::Panel* PanelObs;
    common::TEdit* EdtObs;
    ui::Button *Button1, *Button2;

    void FormShow();
    void Busca();                  // "&OK"
    void BtnRecClick();            // "&Receber "
    void BtnSelClick();
    void BtnObsClick();
    void GravaObservacao();        // "&Gravar" of the observation panel
    void BtnAlterarSituacaoClick();
    void BtnLancarClick();
    void BtnDevClick();
    void GeraBoletos();     // "Gerar Boletos"
    void ImprimeBoletos();  // "Imprimir Boletos"
    void BtnReciboClick();  // "Rec.&Pagto.": the 40-column or the page receipt
    void BtnExtClick();     // "&Extrato": the 40-column or the page statement
    void ExcluiBoletos();   // "Excluir Boleto"
    void TrocaModo(bool documento);
    void CarregaCheques();
    bool DataJurosExit();
    platform::db::MemDataSet& AReceber() { return aReceber_; }
    platform::db::Query& Recebidas() { return recebidas_; }
    // The open list's totals, finished first when they were still being read.
    const TotaisAReceber& Totais() {
        soma_->Termina();
        return totais_;
    }
    bool SomandoTotais() const { return soma_->Pendente(); }  // the open list's totals not shown yet
    const std::vector<int>& CodigosDaBaixa() const { return codigosBaixa_; }

private:
    void BuscaAReceber();
    // The open list filled as the grid reads it; `pronto` shows its totals
    // (at once when the first page held every row, else once read).
    void Preenche(const FiltroAReceber& f, Currency limite, std::function<void()> pronto);
    void MostraTotaisDoCliente();
    void BuscaRecebidas();
    void BuscaBoletos();
    void BuscaPorDocumento();
    void MostraTotaisAReceber();
    void Habilita(std::initializer_list<ui::Control*> cs, bool on);
    std::vector<LinhaRecebimento> Selecionadas();
    void ClienteAchado(const ClienteRecebimento& c);
    void ClienteLimpo();
    std::optional<int> Empresa() const;
    TDateTime Data(const common::TMaskEdit& e) const;

    platform::db::Database& db_;
    int codEmp_;
    Recebimento servico_;
    ParametrosRecebimento parametros_;
    platform::db::Transaction tr_;
    LeituraAReceber::Mantidas listaMantida_;  // the open list's statements, kept between searches
    platform::db::MemDataSet aReceber_;
    std::unique_ptr<TotaisAdiados> soma_;
    ui::DataSource* fonteAReceber_ = nullptr;
    platform::db::Query recebidas_, boletos_, cheques_;
    std::unique_ptr<common::CampoCodigo> campoCliente_;
    ClienteRecebimento cliente_;
    std::string clienteBuscado_;  // the customer code the lists were last searched for
    std::string dataBuscada_;     // the interest date the open list was last searched with
    TotaisAReceber totais_;
    std::vector<int> codigosBaixa_;
    std::optional<std::pair<int, int>> lembrada_;  // the row whose observation was opened
    bool bloqueado_ = false;
    bool calculaJuros_ = false;  // the interest switch of the last customer search
    bool nfe_ = false;
    std::string reciboMatriz_, extratoMatriz_;
    void ReciboMatriz();
    void Recibo40();
    void ExtratoMatriz();
    std::vector<ParcelaRecebida> LinhasRecebidas();
};

}  // namespace backoffice::finance
