/*
 * Fills the table returned by JanelasDoPDV with lambdas, so that its callers open the till's
 * windows without naming their classes. The lambdas that need the data module hold `dm` by
 * reference, so it must stay alive until DesligaJanelasPED empties the table. Most windows are
 * locals shown modally: what a caller gets back is read after ShowModal and before the window is
 * destroyed.
 */
#include "pos/forms/ped_janelas.h"

#include "pos/forms/cartao_forms.h"
#include "pos/forms/cheque_forms.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/liberacao_forms.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/parcelas_forms.h"
#include "pos/forms/produto_forms.h"
#include "pos/gerenciador/forms/janelas_pdv.h"

namespace pos {

namespace ui = platform::ui;

void LigaJanelasPED(ContextoJanelas& dm) {
    gerenciador::JanelasPDV& j = gerenciador::JanelasDoPDV();
    j.ConsultaCliente = [&dm](ui::Component* owner, int tag, ui::Edit* codigo, ui::Edit* nome) {
        fechamento::TFrmConsCli::Abre(owner, dm, tag, codigo, nome);
    };
    // The tag goes in before the window is shown, and DiasAtraso is copied out before `s` goes
    // away.
    j.SituacaoCliente = [&dm](ui::Component* owner, int tag, int codCli) {
        fechamento::TFrmSitCli s(owner, dm, codCli);
        s.SetTag(tag);
        s.ShowModal();
        return s.DiasAtraso;
    };
    j.PedeLiberacao = [](ui::Component* owner, int tag, const std::string& status, std::string& usuario,
                         std::string& senha) {
        return fechamento::TFrmSenhaLiberaVenda::Pede(owner, static_cast<checkout::TLiberacao>(tag), status, usuario,
                                                      senha);
    };
    j.TotalProdutos = [](ui::Component* owner, Currency promocao, Currency foraPromocao) {
        TFrmTotalProdutos t(owner);
        t.Preenche(promocao, foraPromocao);
        t.ShowModal();
    };
    j.LancaCheques = [&dm](ui::Component* owner, int codVenda, Currency total, int codCliente) {
        fechamento::TFrmLancCheques l(owner, dm, codVenda, total, codCliente);
        l.SetTag(10);  // the cheques of the PED sale
        l.ShowModal();
    };
    // Everything is prepared before ShowModal. Confirmado starts false, so the caller is told true
    // only if the window set it meanwhile.
    j.LancaParcelas = [&dm](ui::Component* owner, int codVenda, int codTipoVenda, Currency total) {
        fechamento::TFrmDadosCliente d(owner, dm);
        d.LiberacaoComSaldo();
        d.MostraVendaPED(codVenda, codTipoVenda, total);
        d.ShowModal();
        return d.Confirmado;
    };
    j.DadosAdm = [&dm](ui::Component* owner, int codVenda, Currency total) {
        fechamento::TFrmDadosAdm a(owner, dm, total);
        a.Adm.CodVendaPED = codVenda;
        a.EdtParcelamento->SetText("1");
        a.ShowModal();
    };
    j.MenuFiscal = [](ui::Component* owner) {
        TFrmMenuFiscal m(owner);
        m.ShowModal();
    };
}

// Assigning an empty table also drops the references to the data module that the lambdas held.
void DesligaJanelasPED() { gerenciador::JanelasDoPDV() = {}; }

}  // namespace pos
