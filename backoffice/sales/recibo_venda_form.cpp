/*
 * Prints a sale from its open windows: the order and A4 receipt through report templates, the two
 * matrix receipts, and the instalment booklet. Each print first asks PodeImprimir, then takes
 * codes and texts from the sale window and the remaining data from ReciboVendaService. The
 * template path runs through Modelo and the matrix path through Recibo and SaidaReciboVenda.
 * Errors end as a message here instead of reaching the caller, and in the report prints the pages
 * are prepared while the queries are open and shown after they are closed.
 */
#include "backoffice/sales/recibo_venda_form.h"

#include "backoffice/sales/nomes.h"
#include "backoffice/sales/recibo_venda.h"
#include "backoffice/sales/venda_fechamento_form.h"
#include "backoffice/sales/venda_form.h"

#include <backoffice/finance/receber_form.h>
#include <backoffice/reports/relatorio.h>

#include <common/matrix_printer.h>
#include <common/register_forms.h>

#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <cstdlib>

namespace backoffice::sales {

namespace {

// Text that does not start with a number becomes 0, so an empty code field searches for code 0.
int Numero(const std::string& s) { return std::atoi(Trim(s).c_str()); }
// Halves go to the even cent: 10.125 becomes 10.12 and 10.135 becomes 10.14.
Currency Valor(const common::TCurrencyEdit& e) { return Currency::FromDouble(e.Value()).RoundHalfEven(2); }

// The refusal message is shown here, so callers just return on false.
bool PodeImprimir() {
    if (common::Acesso(kAcessoVenda, "C")) return true;
    common::MostraSemPermissao();
    return false;
}

// What the receipts and templates read of the sale entry and the database.
struct LeituraVenda {
    EmpresaRecibo empresa;
    ClienteRecibo cliente;
    std::vector<ItemRecibo> itens;
};

// A missing company, customer or item list throws out of here; ImprimeRecibo catches it and shows
// the message.
LeituraVenda Le(TFrmVenda& v) {
    ReciboVendaService s(v.Banco(), v.Contexto().codEmp);
    LeituraVenda l;
    l.empresa = s.Empresa();
    l.cliente = s.Cliente(Numero(v.EdtCodcli->Text()));
    l.itens = s.Itens(Numero(v.EdtCod->Text()));
    return l;
}

// Mixes two sources: the items are read from the database, while the discount, change and payment
// forms are taken from the closing window as they stand at that moment.
ReciboVenda Recibo(TFrmFechaVenda& f) {
    TFrmVenda& v = f.Venda();
    auto l = Le(v);
    ReciboVenda r;
    r.empresa = std::move(l.empresa);
    r.cliente = std::move(l.cliente);
    r.itens = std::move(l.itens);
    r.codVen = Numero(v.EdtCod->Text());
    r.agora = platform::sys::Now();
    r.vendedor = v.EdtNomeVend->Text();
    r.obs = v.edtobs->Text();
    r.desconto = Valor(*f.EdtValorDesconto);
    r.troco = Valor(*f.EdtTroco);
    r.formas = f.Formas();
    return r;
}

// The order and the A4 receipt: the template (its own message when missing,
// and nothing else), the reads, the variables, "ITENS" and the preview.
void Modelo(TFrmVenda& v, const char* arquivo, ValoresModelo valores, db::DataSet* formas) {
    rp::Report r;
    try {
        r = rp::loadTemplate(rp::reportFolder() + arquivo, std::string("Arquivo ") + arquivo + " não encontrado!");
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    ReciboVendaService s(v.Banco(), v.Contexto().codEmp);
    db::Transaction tr(v.Banco());
    db::Query itens(v.Banco(), tr);
    db::Query parcelas(v.Banco(), tr);
    try {
        // These two reads come before the shared transaction starts. It covers the items and
        // instalments, whose queries stay open until the pages are prepared.
        const auto empresa = s.Empresa();
        const auto cliente = s.Cliente(Numero(v.EdtCodcli->Text()));
        tr.StartTransaction();
        s.AbreItens(itens, Numero(v.EdtCod->Text()));
        Currency total;
        // Adding up the total runs the query to its end, so First() takes it back to the first
        // item before the report uses it. The total has to be known before the variables are set.
        for (; !itens.Eof(); itens.Next()) total += itens.FieldByName("CALC_TOTAL").AsCurrency();
        itens.First();
        for (const auto& [nome, valor] : VariaveisModeloVenda(empresa, cliente, total, v.edtobs->Text(), valores))
            r.setVariable(nome, valor);
        r.bindDataSet("ITENS", itens);
        // The order passes no payment forms; the A4 receipt does.
        if (formas) r.bindDataSet("FORMAS", *formas);
        // A term sale's instalments with their due dates, as the booklet lists them.
        db::MemDataSet semParcelas;
        // Templates without this band skip the instalment query altogether.
        if (r.findBand("Parcelas")) {
            const bool tem = s.AbreParcelas(parcelas, Numero(v.EdtCod->Text()));
            if (!tem) {
                // A sale without instalments still needs a dataset with these fields for the
                // template to refer to, so an empty one is bound and both bands are hidden. It is
                // declared outside this block because the report still uses it in rp::prepare.
                for (const char* c : {"PARCELA_CTR", "PAGO"}) semParcelas.AddFieldDef(c, db::DataType::String, 10);
                semParcelas.AddFieldDef("VENCTO_CTR", db::DataType::Date);
                semParcelas.AddFieldDef("VALOR_CTR", db::DataType::Currency);
                semParcelas.CreateDataSet();
            }
            r.bindDataSet("PARCELAS", tem ? static_cast<db::DataSet&>(parcelas) : semParcelas);
            for (const char* b : {"Parcelas", "GrupoParcelas"})
                if (auto* band = r.findBand(b)) band->visible = tem;
        }
        // Preparing reads the datasets, so they can be closed only afterwards. The preview then
        // works on finished pages, and no transaction stays open while the user looks at them.
        auto paginas = rp::prepare(r);
        parcelas.Close();
        itens.Close();
        if (tr.InTransaction()) tr.Commit();
        reports::Apresenta(paginas, reports::SaidaRelatorio::Visualizar, arquivo);
    } catch (const std::exception& e) {
        parcelas.Close();
        itens.Close();
        // The failure may come before StartTransaction, for example when the company is missing,
        // hence the test. There were only reads, so a commit ends the transaction without saving
        // anything half done.
        if (tr.InTransaction()) tr.Commit();
        ui::ShowMessage(e.what());
    }
}

// The booklet: Letter, "PARCELAMENTO", one block per receivable.
constexpr const char* kCarne = R"(report title="PARCELAMENTO"
page size=custom width=215.9 height=279.4 margins=10,10,10,10
band kind=Title name=Titulo height=10
  text x=0 y=0 w=195 h=8 size=14 bold=yes align=center text="PARCELAMENTO"
band kind=MasterData name=Parcela dataset=Q height=30
  box x=0 y=0 w=195 h=28
  text x=2 y=1 w=30 h=5 text="Parc. [Q.PARCELA_CTR]"
  text x=34 y=1 w=45 h=5 text="Data Em. [Q.DATA_CTR|dd/mm/yyyy]"
  text x=81 y=1 w=50 h=5 text="Data Venc. [Q.VENCTO_CTR|dd/mm/yyyy]"
  text x=133 y=1 w=60 h=5 text="Data Pag. [Q.DTPAGTO_CTR|dd/mm/yyyy]"
  text x=2 y=8 w=60 h=5 text="Valor Parc. [Q.VALOR_CTR|,0.00]"
  text x=64 y=8 w=60 h=5 text="Valor Pago [Q.VLRPAGO_CTR|,0.00]"
  text x=133 y=8 w=60 h=5 text="[Q.COD_CTR]"
  text x=2 y=15 w=60 h=5 text="Cód. Venda : [Q.COD_VENDA]"
  text x=64 y=15 w=60 h=5 text="Cód. Cliente : [Q.COD_CLI]"
  text x=2 y=21 w=150 h=5 text="Cliente : [Q.NOME_CLI]"
  text x=155 y=21 w=38 h=6 size=12 bold=yes align=right text="[Q.PAGO]"
)";

}  // namespace

void SaidaReciboVenda(ui::Component* owner, const char* titulo, const common::TMatriz& pagina, bool continuo) {
    // The settings are read again at each print, so a changed printer path applies to the next
    // receipt. Only an exact S for NAO_FISCAL_TELA asks for the screen.
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
    common::SaidaMatricial saida;
    saida.visualizar = Trim(ini.ReadString("ConfiguracaoLocal", "NAO_FISCAL_TELA")) == "S";
    saida.porta = Trim(ini.ReadString("ConfiguracaoLocal", "CaminhoImpressora"));
    finance::SaidaMatriz(owner, titulo, pagina, saida, continuo);
}

void ImprimePedido(TFrmVenda& venda) {
    if (!PodeImprimir()) return;
    // The items' totals are already net of their discounts: nothing is taken off again.
    Modelo(venda, "Pedido.fr3", {}, nullptr);
}

void ImprimeReciboA4(TFrmFechaVenda& f) {
    if (!PodeImprimir()) return;
    db::MemDataSet formas;
    formas.AddFieldDef("CODIGO", db::DataType::Integer);
    formas.AddFieldDef("DESCRICAO", db::DataType::String, 60);
    formas.AddFieldDef("VALOR", db::DataType::Currency);
    formas.AddFieldDef("TIPO", db::DataType::String, 2);
    formas.AddFieldDef("CONCEDER_DESCONTO", db::DataType::String, 1);
    formas.CreateDataSet();
    // The closing's payment forms are copied into a table in memory because the report reads
    // datasets. Unlike the matrix receipts, forms without an amount are included. The field names
    // in the loop must match those defined above.
    for (const auto& x : f.Formas()) {
        formas.Append();
        for (const auto& [campo, valor] : db::Binds{{"CODIGO", x.codigo}, {"DESCRICAO", x.descricao}, {"VALOR", x.valor},
                                                     {"TIPO", x.tipo}, {"CONCEDER_DESCONTO", x.concederDesconto}})
            formas.FieldByName(campo).SetValue(valor);
        formas.Post();
    }
    // Appending leaves the cursor on the last row. The table lives in this function, so it
    // outlasts its use in Modelo.
    formas.First();
    Modelo(f.Venda(), "vendaA4.fr3", {Valor(*f.EdtValorDesconto), Valor(*f.EdtTroco)}, &formas);
}

namespace {
// A receipt of the closing on the matrix printer, in the layout `monta` gives.
void ImprimeRecibo(TFrmFechaVenda& f, common::TMatriz (*monta)(const ReciboVenda&), bool continuo) {
    if (!PodeImprimir()) return;
    try {
        SaidaReciboVenda(&f, "Comprovante de Venda", monta(Recibo(f)), continuo);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}
}  // namespace

void ImprimeRecibo55(TFrmFechaVenda& f) {
    ImprimeRecibo(f, ReciboVenda55, true);
}

void ImprimeRecibo80(TFrmFechaVenda& f) {
    ImprimeRecibo(f, ReciboVenda80, false);
}

void ImprimeCarne(TFrmFechaVenda& f) {
    if (!PodeImprimir()) return;
    TFrmVenda& v = f.Venda();
    ReciboVendaService s(v.Banco(), v.Contexto().codEmp);
    db::Transaction tr(v.Banco());
    db::Query q(v.Banco(), tr);
    try {
        tr.StartTransaction();
        if (!s.AbreParcelas(q, Numero(v.EdtCod->Text()))) {
            // AbreParcelas has already closed the query, so the transaction ends before the
            // message waits for the user.
            tr.Commit();
            ui::ShowMessage(kSemParcelasRecibo);
            return;
        }
        rp::Report r = rp::parseTemplate(kCarne, "Carnê");
        r.bindDataSet("Q", q);
        // As in Modelo, the pages are built while the query is open, and the preview comes after
        // the commit.
        auto paginas = rp::prepare(r);
        q.Close();
        tr.Commit();
        reports::Apresenta(paginas, reports::SaidaRelatorio::Visualizar, "PARCELAMENTO");
    } catch (const std::exception& e) {
        q.Close();
        // An error from the preview arrives after the commit, when there is no transaction left to
        // roll back.
        if (tr.InTransaction()) tr.Rollback();
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
