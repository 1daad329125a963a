// The finance and sales registers in the menu's form registry, with the
// receivers of the consult menu's lookups that open their register.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/base/ini.h"
#include "backoffice/forms_relatorios.h"
#include "backoffice/menu_registry.h"
#include "backoffice/base/nfe_setup.h"

#include <backoffice/finance/bancos_form.h>
#include <backoffice/finance/caixa_form.h>
#include <backoffice/finance/cartao_form.h>
#include <backoffice/finance/cons_caixa_form.h>
#include <backoffice/finance/cons_pagar_form.h>
#include <backoffice/finance/cheques_form.h>
#include <backoffice/finance/cheques_rel_form.h>
#include <backoffice/finance/contab_form.h>
#include <backoffice/finance/convenio_form.h>
#include <backoffice/finance/prazo_medio_form.h>
#include <backoffice/finance/rel_fluxo_form.h>
#include <backoffice/finance/rel_receber_form.h>
#include <backoffice/finance/vales_form.h>
#include <backoffice/finance/deposito_form.h>
#include <backoffice/finance/duplicata_form.h>
#include <backoffice/finance/lanc_cc_form.h>
#include <backoffice/finance/pagar_form.h>
#include <backoffice/finance/receber_form.h>
#include <backoffice/finance/remessa_form.h>
#include <backoffice/finance/sacados_form.h>
#include <backoffice/finance/registros_form.h>
#include <backoffice/finance/rel_bancos.h>
#include <backoffice/finance/rel_pagar.h>
#include <backoffice/finance/repasse_form.h>
#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/purchases/consulta_entradas.h>
#include <backoffice/purchases/livro.h>
#include <backoffice/sales/clientes_form.h>
#include <backoffice/sales/deleta_os.h>
#include <backoffice/sales/registros_form.h>
#include <backoffice/sales/vendedores_form.h>

#include <common/dialog.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

namespace backoffice {

namespace {

// Bank accounts, the cash book and payables.
void RegistraFormsBancosPagar(const ContextoForms& cx) {
    namespace f = finance;
    // A copy of the callable that yields the connection. The factories below call db() at opening,
    // so registering them needs no open connection.
    const common::Banco db = cx.banco;
    auto emp = [cx] { return cx.CodEmp(); };
    // Bundles the windows that the payables forms can open, matched by position: the supplier
    // lookup, the supplier register and the items of a purchase entry. The bundle is built anew
    // for each form that asks for it, and it captures only db.
    auto janelas = [db] {
        return f::JanelasPagar{[db] { return new products::TFrmConsFor(nullptr, db()); },
                               [] {
                                   // The supplier register goes through AbreForm by class name
                                   // instead of being constructed here, so it opens by the same
                                   // route as a registered form. The lookup above is only
                                   // returned, leaving the caller to show it.
                                   AberturaForm a;
                                   a.classe = "TFrmCadFor";
                                   a.modo = Modo::Modal;
                                   a.tag = 0;
                                   AbreForm(a);
                               },
                               [db](int codEnt, int tag) {
                                   // The form lives on the stack and is destroyed when the modal
                                   // loop ends, so nothing may keep a pointer to it. The tag is
                                   // set and the entry loaded before ShowModal, which blocks until
                                   // the window closes.
                                   purchases::TFrmItensEntradas i(nullptr, db());
                                   i.SetTag(tag);
                                   i.Mostra(codEnt);
                                   i.ShowModal();
                               }};
    };
    RegistraForm("TFrmCadConta", [db] { return new f::TFrmCadConta(nullptr, db()); });
    RegistraForm("TFrmConsConta", [db] { return f::CriaTFrmConsConta(nullptr, db()); });
    RegistraForm("TFrmExtratoCC", [db, emp] { return new f::TFrmExtratoCC(nullptr, db(), emp()); });
    RegistraForm("TFrmLancCC", [cx, db, emp] { return new f::TFrmLancCC(nullptr, db(), emp(), cx.CodUsu()); });
    RegistraForm("TFrmSaldoCC", [db] { return new f::TFrmSaldoCC(nullptr, db()); });
    RegistraForm("TfrmAbreFecha_Caixa", [db, emp] { return new f::TfrmAbreFecha_Caixa(nullptr, db(), emp()); });
    // The cash book's deletions ask through the program's deletion-password prompt.
    RegistraForm("TFrm_LancaFluxo", [cx, db, emp] {
        // The prompt is passed as a function, so the form can ask for the password at the moment
        // of a deletion without depending on the sales area itself.
        return new f::TFrm_LancaFluxo(nullptr, db(), emp(), sales::PedeSenhaDeExclusao, cx.CodUsu());
    });
    // janelas is captured as a factory and called at opening, which gives each form its own set of
    // callbacks.
    RegistraForm("TFrmContasPagar", [cx, db, emp, janelas] {
        return new f::TFrmContasPagar(nullptr, db(), emp(), janelas(), cx.CodUsu());
    });
    RegistraForm("TFrmContasPagarPag", [cx, db, emp, janelas] {
        return new f::TFrmContasPagarPag(nullptr, db(), emp(), janelas(), cx.CodUsu());
    });
    // Wraps Relatorio(cx) so that the report context is made when a report opens, not while the
    // menu is being registered.
    auto ctx = [cx] { return Relatorio(cx); };
    RegistraForm("TFrmRelExtratoCC", [db, emp, ctx] { return new f::TFrmRelExtratoCC(nullptr, db(), ctx(), emp()); });
    RegistraForm("TFrmRelContasAPagar", [db, emp, ctx, janelas] {
        // The printer name is asked of the ini file at each opening of this report, as its last
        // argument. The other reports registered here do not receive it.
        return new f::TFrmRelContasAPagar(nullptr, db(), ctx(), emp(), janelas(),
                                          LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "IMPRESSORA_REL"));
    });
    RegistraForm("TFrmRelPagas", [db, emp, ctx, janelas] { return new f::TFrmRelPagas(nullptr, db(), ctx(), emp(), janelas()); });
    RegistraForm("TFrmRelExtratoFor",
                 [db, emp, ctx, janelas] { return new f::TFrmRelExtratoFor(nullptr, db(), ctx(), emp(), janelas()); });
    RegistraForm("TFrmConsCCChequesAberto", [db] { return new f::TFrmConsCCChequesAberto(nullptr, db()); });
    RegistraForm("TFrmRelCCAberto", [db, emp, ctx] { return new f::TFrmRelCCAberto(nullptr, db(), ctx(), emp()); });
    RegistraForm("TFrmConsLancCaixa",
                 [cx, db, emp] { return new f::TFrmConsLancCaixa(nullptr, db(), emp(), cx.RazaoEmp()); });
    RegistraForm("TFrmConsLancPagar", [cx, db, emp, janelas] {
        return new f::TFrmConsLancPagar(nullptr, db(), emp(), janelas(), cx.CodUsu());
    });
    RegistraForm("TFrmConsPagar",
                 [cx, db, emp, janelas] { return new f::TFrmConsPagar(nullptr, db(), emp(), janelas(), cx.CodUsu()); });
    RegistraForm("TFrmRepasseCheque",
                 [cx, db, emp] { return new f::TFrmRepasseCheque(nullptr, db(), emp(), cx.RazaoEmp(), cx.CodUsu()); });
    RegistraForm("TFrmConsRepasse",
                 [cx, db, emp] { return new f::TFrmConsRepasse(nullptr, db(), emp(), cx.RazaoEmp()); });
    // Passes the callable and not a connection, so the receivers can also ask for the database
    // when they are used.
    f::RegistraReceptoresBancos(db);
    // The purchase entry's "Finalizar" leads here (its right "I" on M005 already asked).
    purchases::DefineLancamentoContasPagar([db, emp](const purchases::PropostaContasPagar& p) {
        // The proposal is copied field by field into the finance area's own structure, which keeps
        // the two areas from depending on each other's types. The initialisation is positional, so
        // reordering either list of fields would put values in the wrong place.
        f::EntradaParaPagar e{p.codEnt, p.codFor, p.fornecedor, p.numero, p.emissao, p.entrada, p.valor};
        // The entry form is local and modal: control returns to the purchase entry only after the
        // clerk closes it, and the form is then destroyed.
        f::TFrmLancContasPagar l(nullptr, db(), emp(), e);
        l.ShowModal();
    });
}

// Card receivables. TFrmDadosAdm is made by the sale closing with its sale.
void RegistraFormsCartao(const ContextoForms& cx) {
    namespace f = finance;
    const common::Banco db = cx.banco;
    auto emp = [cx] { return cx.CodEmp(); };
    // Needs the cash register code as well as the company and user, so it captures the whole
    // context. TFrmDuplicataADM below manages with the connection and company.
    RegistraForm("TFrmLancCTRADM",
                 [cx, db, emp] { return new f::TFrmLancCTRADM(nullptr, db(), emp(), cx.CodCaixa(), cx.CodUsu()); });
    RegistraForm("TFrmRECADM", [cx, db, emp] { return new f::TFrmRECADM(nullptr, db(), emp(), cx.CodUsu()); });
    RegistraForm("TFrmDuplicataADM", [db, emp] { return new f::TFrmDuplicataADM(nullptr, db(), emp()); });
    RegistraForm("TFrmConsAdmCartaoCred",
                 [cx, db, emp] { return new f::TFrmConsAdmCartaoCred(nullptr, db(), emp(), cx.CodUsu()); });
    RegistraForm("TFrmRelContasReceberCartao", [cx, db, emp] {
        return new f::TFrmRelContasReceberCartao(
            nullptr, db(), Relatorio(cx), emp());
    });
}

// The agreement closing, the cash-flow, receivables and average-term reports, staff vouchers
// and the accounting entries.
void RegistraFormsConvenio(const ContextoForms& cx) {
    namespace f = finance;
    const common::Banco db = cx.banco;
    // The two lookups offered to the agreement and receivables forms, by position: agreements
    // first, customers second. Both receive the tag of the field that opens them. The explicit
    // return type makes both lambdas yield the common form pointer.
    auto janelas = [cx, db] {
        return f::JanelasConvenio{[db](int tag) -> platform::ui::Form* {
                                      // The agreement lookup takes its tag after creation, whereas
                                      // the customer lookup takes it as a creation argument.
                                      // Either way it is set before the caller gets the form.
                                      auto* c = sales::CriaTFrmConsConvenio(nullptr, db());
                                      c->SetTag(tag);
                                      return c;
                                  },
                                  [cx, db](int tag) -> platform::ui::Form* {
                                      return sales::CriaTFrmConsCli(nullptr, db(), tag, cx.CodEmp());
                                  }};
    };
    auto ctx = [cx] { return Relatorio(cx); };
    RegistraForm("TFrmRecConvenio", [cx, db, janelas] {
        return new f::TFrmRecConvenio(nullptr, db(), cx.CodEmp(), cx.CodCaixa(), janelas(), cx.CodUsu());
    });
    RegistraForm("TFrmRelConv", [cx, db, ctx, janelas] {
        return new f::TFrmRelConv(nullptr, db(), ctx(), cx.CodEmp(), janelas());
    });
    RegistraForm("TFrmRelCliConv", [db, ctx, janelas] { return new f::TFrmRelCliConv(nullptr, db(), ctx(), janelas()); });
    RegistraForm("TfrmRelFluxoSel",
                 [cx, db] { return new f::TfrmRelFluxoSel(nullptr, db(), cx.CodEmp(), cx.RazaoEmp()); });
    RegistraForm("TFrmRelMovFluxoCaixa",
                 [cx, db, ctx] { return new f::TFrmRelMovFluxoCaixa(nullptr, db(), ctx(), cx.CodEmp()); });
    RegistraForm("TFrmRelCTR", [cx, db, ctx, janelas] {
        return new f::TFrmRelCTR(nullptr, db(), ctx(), cx.CodEmp(), janelas());
    });
    RegistraForm("TFrmRelAReceberRes",
                 [cx, db, ctx] { return new f::TFrmRelAReceberRes(nullptr, db(), ctx(), cx.CodEmp()); });
    RegistraForm("TFrmRelCTREmitidas",
                 [cx, db, ctx] { return new f::TFrmRelCTREmitidas(nullptr, db(), ctx(), cx.CodEmp()); });
    RegistraForm("TFrmRelRecebimento", [cx, db, ctx, janelas] {
        return new f::TFrmRelRecebimento(nullptr, db(), ctx(), cx.CodEmp(), janelas());
    });
    RegistraForm("TFrmRelPMV", [cx, db, ctx] { return new f::TFrmRelPMV(nullptr, db(), ctx(), cx.CodEmp()); });
    RegistraForm("TFrmRelAMR", [cx, db, ctx] { return new f::TFrmRelAMR(nullptr, db(), ctx(), cx.CodEmp()); });
    RegistraForm("TFrmCadVales", [cx, db] { return new f::TFrmCadVales(nullptr, db(), cx.CodEmp()); });
    RegistraForm("TFrmValesBaixa", [db] { return new f::TFrmValesBaixa(nullptr, db()); });
    RegistraForm("TFrmCancelaBaixaVale", [db] { return new f::TFrmCancelaBaixaVale(nullptr, db()); });
    // The receivable entry's accounting entries, after each save when the company keeps them.
    f::Ganchos().lancamentoContabil = [cx, db](int codCtr, int seq, platform::sys::TDateTime data,
                                           platform::sys::Currency total) {
        // Runs inside the caller's save sequence and holds it until the window closes, because the
        // form is modal. The company is asked for at that moment, not when the hook is set.
        f::TFrmLancContabil l(nullptr, db(), cx.CodEmp());
        // Tag, caption and Define all come before ShowModal, since nothing after that call runs
        // until the clerk has finished. Define carries the receivable's code, sequence, date and
        // total into the form.
        l.SetTag(0);
        l.SetCaption("Lançamentos Contábeis - Contas a Receber");
        l.Define(codCtr, seq, data, total);
        l.ShowModal();
    };
}

}  // namespace

// Fills three kinds of entry point: class names in the form registry, the shared hooks returned by
// f::Ganchos(), and the receivers of the lookups. No form is created here; the lambdas keep copies
// of cx or db and do their work when called. The hooks are single assignments, so setting one
// again replaces the earlier callback.
void RegistraFormsFinanceiro(const ContextoForms& cx) {
    namespace f = finance;
    namespace v = sales;
    const common::Banco db = cx.banco;
    RegistraForm("TFrmCadTipoCobranca", [db] { return new f::TFrmCadTipoCobranca(nullptr, db()); });
    RegistraForm("TFrmCadClassifContasReceber", [db] { return new f::TFrmCadClassifContasReceber(nullptr, db()); });
    RegistraForm("TFrmCadTipoDoc", [db] { return new f::TFrmCadTipoDoc(nullptr, db()); });
    RegistraForm("TFrmCadClassifContasPagar", [db] { return new f::TFrmCadClassifContasPagar(nullptr, db()); });
    RegistraForm("TFrmCadBanco", [db] { return new f::TFrmCadBanco(nullptr, db()); });
    RegistraForm("TFrmCadAdmCartaoCredito", [db] { return new f::TFrmCadAdmCartaoCredito(nullptr, db()); });
    RegistraForm("TFrmCadCentroCusto", [db] { return new f::TFrmCadCentroCusto(nullptr, db()); });
    RegistraForm("TFrmCadFormaPagamento", [db] { return new f::TFrmCadFormaPagamento(nullptr, db()); });
    RegistraForm("TFrmConsTipoCobranca", [db] { return f::CriaTFrmConsTipoCobranca(nullptr, db()); });
    RegistraForm("TFrmConsBanco", [db] { return f::CriaTFrmConsBanco(nullptr, db()); });
    RegistraConsulta("TFrmConsTipoDoc", [db] { return f::CriaTFrmConsTipoDoc(nullptr, db()); });
    RegistraConsulta("TFrmConsFormasPagamento", [db] { return f::CriaTFrmConsFormasPagamento(nullptr, db()); });
    RegistraForm("TFrmCadTipoVenda", [db] { return new v::TFrmCadTipoVenda(nullptr, db()); });
    RegistraForm("TFrmCadConvenio", [db] { return new v::TFrmCadConvenio(nullptr, db()); });
    RegistraForm("TFrmCadClassifCliente", [db] { return new v::TFrmCadClassifCliente(nullptr, db()); });
    RegistraForm("TFrmConsTipoVenda", [db] { return v::CriaTFrmConsTipoVenda(nullptr, db()); });
    RegistraForm("TFrmConsConvenio", [db] { return v::CriaTFrmConsConvenio(nullptr, db()); });
    // The receipt and entry forms take company, cash register and user in that order. The
    // consultations further down take no cash register, so their argument lists are not
    // interchangeable with these.
    RegistraForm("TFrmContasRecRec", [cx, db] {
        return new f::TFrmContasRecRec(nullptr, db(), cx.CodEmp(), cx.CodCaixa(), cx.CodUsu());
    });
    RegistraForm("TFrmLancContasReceber", [cx, db] {
        return new f::TFrmLancContasReceber(nullptr, db(), cx.CodEmp(), cx.CodCaixa(), cx.CodUsu());
    });
    RegistraForm("TFrmConsContasRec",
                 [cx, db] { return new f::TFrmConsContasRec(nullptr, db(), cx.CodEmp(), cx.CodUsu()); });
    RegistraForm("TFrmConsLancReceber",
                 [cx, db] { return new f::TFrmConsLancReceber(nullptr, db(), cx.CodEmp(), cx.CodUsu()); });
    RegistraForm("TFrmCadCheque", [cx, db] {
        return new f::TFrmCadCheque(nullptr, db(), cx.CodEmp(), cx.CodCaixa(), cx.CodUsu());
    });
    RegistraForm("TFrmConsCheques",
                 [cx, db] { return new f::TFrmConsCheques(nullptr, db(), cx.CodEmp(), cx.CodUsu()); });
    RegistraForm("TFrmRelCheque", [cx, db] {
        return new f::TFrmRelCheque(nullptr, db(), Relatorio(cx), cx.CodEmp());
    });
    RegistraForm("TFrmDeposito", [cx, db] {
        return new f::TFrmDeposito(nullptr, db(), cx.CodEmp(), cx.CodCaixa(), cx.CodUsu());
    });
    RegistraForm("TfrmCadSacadoBoleto", [cx, db] { return new f::TfrmCadSacadoBoleto(nullptr, db(), cx.CodEmp()); });
    RegistraForm("TfrmConsSacado", [cx, db] { return f::CriaTfrmConsSacado(nullptr, db(), cx.CodEmp()); });
    // The company goes in as a callback, not as a number, so the receivers ask for it when they
    // run instead of keeping the value from registration.
    f::RegistraReceptoresSacado(db, [cx] { return cx.CodEmp(); });
    // Remittances and returns load the issuer into the data module's boleto component.
    const f::CarregaCedente carregaCedente = [cx](int cedente) -> boleto::TOrviBoleto* {
        // The data module is looked up at each call, because it may be absent. Testing the pointer
        // first also protects the SetarCedente call on the next line through short-circuit
        // evaluation.
        TDMFiscal* fiscal = cx.fiscal();
        if (!fiscal || !fiscal->SetarCedente(cedente)) return nullptr;
        // The result points into the data module, which keeps ownership, so callers must not
        // delete it. Loading another issuer reuses this same component: after a call for issuer 1
        // and then one for issuer 2, both pointers refer to the component now set for 2. Callers
        // must also handle null, which means no module or an issuer that could not be set.
        return &fiscal->Boleto;
    };
    RegistraForm("TFrmCTRDuplicata", [cx, db] {
        return new f::TFrmCTRDuplicata(nullptr, db(), cx.CodEmp(), cx.CodCaixa());
    });
    // The loader is copied into the factory and then into the form, so the form can switch issuers
    // without knowing the data module.
    RegistraForm("TfrmGerenciaRemessas", [cx, db, carregaCedente] {
        return new f::TfrmGerenciaRemessas(nullptr, db(), cx.CodEmp(), carregaCedente);
    });
    // What the receivables open of the customer and cheque areas, as the menu opens them.
    auto abre = [](const char* classe, Modo modo, int tag) {
        // Fills the same opening request for each class name. The item is derived from the class
        // through CodigoDeAcesso, so callers supply no access code of their own.
        AberturaForm a;
        a.classe = classe;
        a.modo = modo;
        a.tag = tag;
        a.item = CodigoDeAcesso(classe);
        AbreForm(a);
    };
    // The hooks capture a copy of abre, which is a local of this function and would be gone by the
    // time they run. The cheque register is opened in Mostrado mode, while a new customer is
    // entered in a modal window.
    f::Ganchos().lancaCheque = [abre] { abre("TFrmCadCheque", Modo::Mostrado, 0); };
    f::Ganchos().novoCliente = [abre] { abre("TFrmCadCli", Modo::Modal, 0); };
    f::Ganchos().fichaCliente = [](int codCli) {
        AberturaForm a;
        a.classe = "TFrmCadCli";
        a.modo = Modo::Mostrado;
        // Tag 1 sets this opening apart from novoCliente, which uses 0. The request is built by
        // hand, not through abre, because the form returned by AbreForm is needed afterwards.
        a.tag = 1;
        a.item = CodigoDeAcesso(a.classe);
        // AbreForm gives back a general pointer, and the cast confirms that it really is the
        // customer register. A null or different form makes the cast yield null, and the customer
        // is then simply not loaded.
        if (auto* cad = dynamic_cast<v::TFrmCadCli*>(AbreForm(a))) cad->MudaCadastro(codCli);
    };
    // The customer lookup takes the opener's Tag from its code field.
    f::Ganchos().consultaCliente = [cx, db]() -> platform::ui::Form* { return v::CriaTFrmConsCli(nullptr, db(), 0, cx.CodEmp()); };
    // The result is passed back to the receivables form. Connection, company and user are added
    // here, so the form needs to know only the customer code.
    f::Ganchos().alteraSituacao = [cx, db](int codCli) {
        return v::AlteraSituacaoCliente(nullptr, db(), cx.CodEmp(), cx.CodUsu(), codCli);
    };
    f::Ganchos().imprimeBoletos = [cx](int cedente, const std::function<std::string(boleto::TOrviBoleto&)>& preenche) {
        TDMFiscal* fiscal = cx.fiscal();
        // Without a data module, or when the issuer cannot be set, the run ends here with no
        // message. The issuer must be in the component before preenche adds the boletos to it.
        if (!fiscal || !fiscal->SetarCedente(cedente)) return;
        // The order inside the condition matters: preenche fills the list first, and only then is
        // it counted. A non-empty text from preenche stops the run, and so does an empty list. For
        // instance, an empty text with 3 boletos goes on to the PDF, while an empty text with 0
        // boletos produces no file.
        if (!preenche(fiscal->Boleto).empty() || fiscal->Boleto.ListadeBoletos().Count() == 0) return;
        // A PDF the clerk opens, prints or sends: a station may have no printer at all.
        try {
            // The folder name is appended directly, so DataRoot() has to end with its own
            // delimiter. The folder is created before the file name is set, which lets the first
            // run on a station work.
            const std::string pasta = platform::sys::DataRoot() + "pdf/boletos/";
            platform::sys::ForceDirectories(pasta);
            // The time goes down to milliseconds so that successive runs get different names:
            // 14:07:09.045 gives the ending 140709045. Two runs in the same millisecond would
            // share a name.
            fiscal->BoletoImprime.SetNomeArquivo(
                pasta + "boletos_" + platform::sys::FormatDateTime("yyyymmdd_hhnnsszzz", platform::sys::Now()));
            // GerarPDF returns the text shown to the clerk as the place of the file, so the
            // message uses that result and not the name assembled above.
            const std::string pdf = fiscal->BoletoImprime.GerarPDF();
            common::MensagemDialogo("Boletos gravados em:\n" + pdf, "Emissão Boletos", "INFO");
        } catch (const std::exception& e) {
            // Covers a failure in creating the folder or generating the PDF, reporting it without
            // closing the calling form. Exceptions from SetarCedente or preenche arise before the
            // try block and go on to the caller.
            common::MensagemDialogo(std::string("Erro ao imprimir os boletos:\n") + e.what(), "Emissão Boletos", "ERRO");
        }
    };
    // The finance receivers are registered here and the sales ones at the end; the two functions
    // share a name and differ only by namespace, so both calls are needed.
    f::RegistraReceptoresDoMenu(db);
    RegistraFormsBancosPagar(cx);
    RegistraFormsCartao(cx);
    RegistraFormsConvenio(cx);
    v::RegistraReceptoresDoMenu(db);
}

}  // namespace backoffice
