// The customer and seller forms in the menu's form registry, with the
// receivers of the consult menu's lookups that open their register.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/base/ini.h"
#include "backoffice/forms_notas.h"
#include "backoffice/forms_relatorios.h"
#include "backoffice/menu_registry.h"

#include <backoffice/finance/cartao_form.h>
#include <backoffice/finance/lanc_cheques_form.h>
#include <backoffice/products/consulta_produto_form.h>
#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/sales/clientes_form.h>
#include <backoffice/sales/comissoes_form.h>
#include <backoffice/sales/frigobar_form.h>
#include <backoffice/sales/frigobar_rel_form.h>
#include <backoffice/sales/hospedagem_form.h>
#include <backoffice/sales/extrato_cliente_form.h>
#include <backoffice/sales/ficha_cliente_form.h>
#include <backoffice/sales/mala_direta_form.h>
#include <backoffice/sales/cons_prevenda_form.h>
#include <backoffice/sales/cons_vendas_form.h>
#include <backoffice/sales/itens_venda_form.h>
#include <backoffice/sales/os_consulta.h>
#include <backoffice/sales/os_mma_form.h>
#include <backoffice/sales/precos_cliente_form.h>
#include <backoffice/sales/regioes_form.h>
#include <backoffice/sales/rel_clientes_form.h>
#include <backoffice/sales/rel_conferencia_form.h>
#include <backoffice/sales/rel_lucro.h>
#include <backoffice/sales/rel_vendas_form.h>
#include <backoffice/sales/registros_form.h>
#include <backoffice/sales/venda_fechamento_form.h>
#include <backoffice/sales/vcard_form.h>
#include <backoffice/sales/venda_form.h>
#include <backoffice/sales/vendas_caixa_form.h>
#include <backoffice/sales/vendedores_form.h>

#include <common/input_mascara.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace backoffice {

namespace {

// [ConfiguracaoLocal] PastaExportacao, the program's Exporta folder when unset.
std::string PastaExportacao() {
    // Trim makes a setting of blanks only count as unset. The fallback joins folder and name
    // without adding a separator, so it relies on ProgramFolder() ending in one: "C:\Loja\" gives
    // "C:\Loja\Exporta".
    std::string p = platform::util::Trim(LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "PastaExportacao"));
    return p.empty() ? platform::sys::ProgramFolder() + "Exporta" : p;
}

// The sales report with the program's lookups; the text export goes to the export folder.
platform::ui::Form* CriaTFrmRelVendas(const ContextoForms& cx, const common::Banco& db) {
    namespace v = sales;
    // Collects what the report needs from outside: company, user, export folder and four lookups.
    // It is built anew each time the report opens.
    v::ContextoRelVendas c;
    c.codEmp = cx.CodEmp();
    c.codUsu = cx.CodUsu();
    c.pastaExportacao = PastaExportacao();
    // The company is copied out because c is moved into the form at the end; a lookup that
    // referred to c would be left with a dead local.
    const int emp = c.codEmp;
    // Returns the customer lookup without showing it; the report shows it and takes the choice
    // under Tag 14.
    c.consultaCliente = [db, emp]() -> platform::ui::Form* { return v::CriaTFrmConsCli(nullptr, db(), 14, emp); };
    c.escolheMunicipio = [db]() -> std::optional<std::string> {
        // Empty until the receiver runs, so closing the lookup without a choice returns no city.
        // Only the name is kept, not the code.
        std::optional<std::string> escolhido;
        std::unique_ptr<common::TFrmConsTabela> f(v::CriaTFrmConsMunicipios(nullptr, db()));
        // The receiver's name is taken from the lookup's own definition, so the two cannot drift
        // apart; the form must therefore be created before the receiver. The Tag 4 here and in
        // SetTag below must stay equal.
        common::ReceptorTemporario r(f->Definicao().nome, 4, [&](const common::Escolha& e) { escolhido = e.nome; });
        f->SetTag(4);
        f->ShowModal();
        return escolhido;
    };
    c.escolheRegiao = [db]() -> std::optional<std::pair<int, std::string>> {
        std::optional<std::pair<int, std::string>> escolhido;
        v::TfrmConsRegiao f(nullptr, db());
        common::ReceptorTemporario r("frmConsRegiao", 3, [&](const common::Escolha& e) {
            int n = 0;
            // Code "7" with its name gives the pair of 7 and that name. A code that is not a
            // number leaves the result empty, as if nothing had been chosen.
            if (platform::sys::TryStrToInt(platform::util::Trim(e.codigo), n)) escolhido.emplace(n, e.nome);
        });
        f.SetTag(3);
        // Only a window closed with mrOk counts; after any other result the region is dropped,
        // even if the receiver has already stored one.
        if (f.ShowModal() != platform::ui::mrOk) return std::nullopt;
        return escolhido;
    };
    // The sales consult under Tag 6: the sale chosen, or none.
    c.escolheVenda = [cx, db]() -> std::optional<int> {
        std::optional<int> escolhida;
        // This lookup reports the choice through a callback in its context instead of a named
        // receiver. The context is filled by position, its third entry is left at the default, and
        // the callback's second number is not used.
        v::TFrmConsVendas f(nullptr, db(), {cx.CodEmp(), cx.CodUsu(), {}, [&](int codVen, int) { escolhida = codVen; }});
        f.SetTag(6);
        if (f.ShowModal() != platform::ui::mrOk) return std::nullopt;
        return escolhida;
    };
    // The context is moved last, after every lookup has been set on it; c must not be used after
    // this.
    return new v::TFrmRelVendas(nullptr, db(), Relatorio(cx), std::move(c));
}

}  // namespace

void RegistraFormsClientes(const ContextoForms& cx) {
    namespace v = sales;
    const common::Banco db = cx.banco;
    // A function rather than a value, so that the company is asked when a customer form or a
    // receiver needs it and not while registering.
    const auto ctx = [cx] { return v::ContextoCliente{cx.CodEmp()}; };
    RegistraForm("TFrmCadCli", [db, ctx] { return new v::TFrmCadCli(nullptr, db(), ctx()); });
    RegistraForm("TFrmConsCli", [cx, db] { return new v::TFrmConsCli(nullptr, db(), cx.CodEmp()); });
    RegistraForm("TFrmConsClassifCliente", [db] { return v::CriaTFrmConsClassifCliente(nullptr, db()); });
    RegistraForm("TFrmCadVend", [db] { return new v::TFrmCadVend(nullptr, db()); });
    RegistraForm("TfrmCadRegiao", [db] { return new v::TfrmCadRegiao(nullptr, db()); });
    RegistraForm("TfrmComissoesVendedores",
                 [cx, db] { return new v::TfrmComissoesVendedores(nullptr, db(), cx.CodEmp()); });
    RegistraForm("TfrmRelComissoes", [cx, db] { return new v::TfrmRelComissoes(nullptr, db(), cx.CodEmp()); });
    RegistraForm("TFrmRelVendas", [cx, db] { return CriaTFrmRelVendas(cx, db); });
    RegistraForm("TFrmRelConferencia", [cx, db] {
        // The report and its customer lookup share this one copy, so the lookup keeps to the
        // company the report was opened for.
        const int emp = cx.CodEmp();
        return new v::TFrmRelConferencia(
            nullptr, db(), Relatorio(cx), emp,
            platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"),
            [db, emp]() -> platform::ui::Form* { return v::CriaTFrmConsCli(nullptr, db(), 48, emp); });
    });
    // Builds the report context at each call. The factories below call it when their form opens,
    // never during registration.
    const auto rel = [cx] { return backoffice::Relatorio(cx); };
    RegistraForm("TFrmRelVendasLucro",
                 [cx, db, rel] { return new v::TFrmRelVendasLucro(nullptr, db(), rel(), cx.CodEmp()); });
    RegistraForm("TFrmRelResumoVendas", [cx, db, rel] {
        // The report printer is a setting of the station, read when the form opens and passed on
        // without surrounding blanks.
        const std::string impressora = LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "IMPRESSORA_REL");
        return new v::TFrmRelResumoVendas(nullptr, db(), rel(), cx.CodEmp(), platform::util::Trim(impressora));
    });
    RegistraForm("TFrmRelVendasSecao",
                 [cx, db, rel] { return new v::TFrmRelVendasSecao(nullptr, db(), rel(), cx.CodEmp()); });
    RegistraForm("TFrmConsAniversario", [db, rel] { return new v::TFrmConsAniversario(nullptr, db(), rel()); });
    RegistraForm("TFrmRelClienteGeral", [db, rel] { return new v::TFrmRelClienteGeral(nullptr, db(), rel()); });
    RegistraForm("TFrmRelClienteNeg", [db, rel] { return new v::TFrmRelClienteNeg(nullptr, db(), rel()); });
    // The vCard export's save dialog opens in the export folder.
    RegistraForm("TFrmExportCli", [db] { return new v::TFrmExportCli(nullptr, db(), PastaExportacao()); });
    // The mailing: the letters, each user's selection and the envelope on the station's matrix printer.
    RegistraForm("TFrmCadCarta", [db] { return new v::TFrmCadCarta(nullptr, db()); });
    RegistraForm("TFrmMalaDireta", [cx, db, rel] {
        // The session is dereferenced directly, so this form may be opened only once a session
        // exists.
        const auto& s = *cx.sessao();
        // Filled by position, with the user before the company, the reverse of the sale entry's
        // context further down. Both are plain codes, so a swap could go unnoticed.
        v::ContextoMalaDireta c{s.CodUsu, s.CodEmp, {}};
        // The company is captured as a copy, emp, so the lookup, which runs long after this
        // factory has returned, does not depend on the reference s.
        c.consultaCliente = [db, emp = s.CodEmp](int tag) -> platform::ui::Form* {
            return v::CriaTFrmConsCli(nullptr, db(), tag, emp);
        };
        return new v::TFrmMalaDireta(nullptr, db(), rel(), std::move(c));
    });
    RegistraForm("TFrmRelEnvelope", [cx, db] {
        v::ContextoEnvelope c;
        c.porta = platform::util::Trim(LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "CaminhoImpressora"));
        const int emp = cx.CodEmp();
        c.consultaCliente = [db, emp](int tag) -> platform::ui::Form* { return v::CriaTFrmConsCli(nullptr, db(), tag, emp); };
        // The supplier form takes no Tag in its constructor, unlike the customer lookup, so it is
        // set here before the form is returned. The form is handed back unshown and the envelope
        // form shows it.
        c.consultaFornecedor = [db](int tag) -> platform::ui::Form* {
            auto* f = new products::TFrmConsFor(nullptr, db());
            f->SetTag(tag);
            return f;
        };
        return new v::TFrmRelEnvelope(nullptr, db(), std::move(c));
    });
    RegistraForm("TFrmConsAcrescimos",
                 [cx, db] { return new v::TFrmConsAcrescimos(nullptr, db(), cx.CodEmp(), cx.CodUsu()); });
    // The hotel minibar models, with the product lookup (Tag 105) and register.
    RegistraForm("TfrmCadFrigobar", [cx, db] { return new v::TfrmCadFrigobar(nullptr, db(), cx.CodEmp()); });
    RegistraForm("TFrmRelEstadia", [cx, db, rel] {
        const int emp = cx.CodEmp();
        return new v::TFrmRelEstadia(nullptr, db(), rel(), emp, [db, emp]() -> platform::ui::Form* {
            return v::CriaTFrmConsCli(nullptr, db(), 47, emp);
        });
    });
    RegistraForm("TFrmRelFrigobar",
                 [cx, db, rel] { return new v::TFrmRelFrigobar(nullptr, db(), rel(), cx.CodEmp()); });
    // Set once while registering but run at each lookup, which is why it asks cx for database and
    // company inside. The caller chooses the Tag and shows the returned form.
    v::GanchosDoFrigobar().consultaProduto = [cx](int tag) -> platform::ui::Form* {
        auto* f = new products::TFrmConsProd(nullptr, cx.Db(), cx.CodEmp());
        f->SetTag(tag);
        return f;
    };
    // Goes through the registry by class name, so the register is built by the factory of the code
    // registers with its company and company type. The request's fields are matched by position:
    // modal, Tag 0, and an empty last entry, so nothing is run on the form beforehand.
    v::GanchosDoFrigobar().cadastroProduto = [] {
        AbreForm({"TFrmCadProduto", Modo::Modal, 0, "", Ajuste::Nenhum, "", "C007", {}});
    };
    RegistraForm("TFrmFichaCliente",
                 [cx, db] { return new v::TFrmFichaCliente(nullptr, db(), cx.CodEmp(), cx.CodUsu()); });
    RegistraForm("TFrmRelExtratoCliente", [cx, db, rel] {
        return new v::TFrmRelExtratoCliente(nullptr, db(), rel(), cx.CodEmp());
    });
    RegistraForm("TFrmProdutoCliente",
                 [cx, db] { return new v::TFrmProdutoCliente(nullptr, db(), cx.CodEmp(), cx.CodUsu()); });
    v::RegistraReceptorProdutosXClientes(db, rel);
    RegistraForm("TFrmConsVendaCaixa", [cx, db] { return new v::TFrmConsVendaCaixa(nullptr, db(), cx.CodEmp()); });
    // The items of a sale: the sales consult's items view, given its sale and the page's Tag.
    v::TFrmConsVendaCaixa::AbreItensVenda() = [db](int venda, int tag) {
        v::TFrmItensVenda f(nullptr, db());
        // The sale and the Tag must be set before ShowModal, which does not return until the
        // window is closed.
        f.DefineVenda(venda);
        f.SetTag(tag);
        f.ShowModal();
    };
    v::RegistraReceptoresClientes(db, ctx);
    // The point of sale's pre-sales and budgets, with the company of the status bar on their listings.
    RegistraForm("TFrmConsPreVenda", [cx, db] {
        return new v::TFrmConsPreVenda(nullptr, db(), cx.CodEmp(), cx.RazaoEmp());
    });
    RegistraForm("TFrmConsOrcamento", [cx, db] {
        return new v::TFrmConsOrcamento(nullptr, db(), cx.CodEmp(), cx.RazaoEmp());
    });
    // The back-office sale entry, with what it opens of the other modules.
    RegistraForm("TFrmVenda", [cx, db] {
        // Needs an open session, like the mailing. The four values are matched by position:
        // company, user, cash register and the right to delete sales.
        const auto& s = *cx.sessao();
        return new v::TFrmVenda(nullptr, db(), {s.CodEmp, s.CodUsu, s.CodCaixa, s.ExcluirVendas});
    });
    // A reference to the shared hooks of the sale entry, not a copy: what is assigned through g is
    // what the sale entry finds.
    auto& g = v::GanchosDaVenda();
    g.consultaProduto = [cx](int tag) -> platform::ui::Form* {
        auto* f = new products::TFrmConsProd(nullptr, cx.Db(), cx.CodEmp());
        f->SetTag(tag);
        return f;
    };
    g.cadastroProduto = [] { AbreForm({"TFrmCadProduto", Modo::Modal, 0, "", Ajuste::Nenhum, "", "C007", {}}); };
    // The sales consult: from the menu (Tag 1) a chosen sale opens in a new sale entry; the card
    // entry (Tag 5) and the duplicates (Tags 3, 4) get the sale chosen.
    RegistraForm("TFrmConsVendas", [cx, db] {
        v::ContextoConsVendas c;
        c.codEmp = cx.CodEmp();
        c.codUsu = cx.CodUsu();
        c.excluirVendas = cx.sessao()->ExcluirVendas;
        // The consult passes in a function that loads the chosen sale, and this opens the sale
        // entry and runs that function on it. The consult thus needs no knowledge of how the entry
        // is opened.
        c.abreVenda = [](const std::function<void(v::TFrmVenda&)>& carrega) {
            // The cast holds because the key "TFrmVenda" is registered above with a factory that
            // creates a v::TFrmVenda; another class under that key would break it. carrega is
            // copied into the request, as the reference may not last until the form is ready.
            AbreForm({"TFrmVenda", Modo::Mostrado, 1, "", Ajuste::Nenhum, "Vendas", "M002",
                      [carrega](platform::ui::Form& f) { carrega(static_cast<v::TFrmVenda&>(f)); }});
        };
        return new v::TFrmConsVendas(nullptr, db(), std::move(c));
    });
    // The caller decides the Tag and what happens with the chosen sale: escolhe is passed straight
    // on as the consult's callback, and it is not called if the user chooses nothing.
    finance::GanchosDoCartao().consultaVenda = [cx, db](platform::ui::Form& dono, int tag,
                                                    const std::function<void(int, int)>& escolhe) {
        v::TFrmConsVendas f(&dono, db(), {cx.CodEmp(), cx.CodUsu(), {}, escolhe});
        f.SetTag(tag);
        f.ShowModal();
    };
    // The closing's cheques of the sale and its customer; the invoice data of the closed sale.
    v::TFrmFechaVenda::LancaCheques() = [cx, db](v::TFrmFechaVenda& f) {
        // The closing form knows its sale entry, and sale number and customer are read from the
        // entry's fields as they stand on the screen.
        v::TFrmVenda& venda = f.Venda();
        // An empty or non-numeric field becomes 0, so a sale without a customer code passes
        // customer 0; " 1024 " becomes 1024.
        auto numero = [](const std::string& t) { return platform::sys::StrToIntDef(platform::util::Trim(t), 0); };
        finance::VendaDosCheques dados{numero(venda.EdtCod->Text()), numero(venda.EdtCodcli->Text()),
                                       venda.EdtNomecli->Text()};
        finance::TFrmLancCheques l(nullptr, db(), cx.CodEmp(), cx.CodUsu(), dados);
        l.SetTag(2);
        l.ShowModal();
    };
    // The sale's note made, its closing ends and the sale entry starts the next sale.
    v::TFrmFechaVenda::GeraNF() = [cx](v::TFrmFechaVenda& f) {
        // If no note was opened, the closing stays as it is, with its button enabled, so the user
        // can try again or finish otherwise.
        if (!AbreNotaDaVenda(cx, platform::sys::StrToIntDef(platform::util::Trim(f.Venda().EdtCod->Text()), 0))) return;
        // The order matters: the button is disabled first so the note cannot be asked for twice,
        // the closing ends, and only then does the entry clear itself for the next sale. Venda()
        // is still asked after Close(), so closing must not destroy f at once.
        f.BtnGeraNF->SetEnabled(false);
        f.Close();
        f.Venda().BtnNovoClick();
    };
    // The workshop and laundry service orders, shaped by the station's switches.
    RegistraForm("TFrmMMA_OS", [cx, db] {
        // The session must be open here too. The inner group holds three switches matched by
        // position, laundry, repair and stock write-off, so their order must follow the context's
        // fields.
        const auto& s = *cx.sessao();
        return new v::TFrmMMA_OS(nullptr, db(),
                                 {s.CodEmp, s.CodUsu, s.CodCaixa, {s.Lavanderia, s.Conserto, s.OsBaixaEstoque}});
    });
    // The point of sale's DAV service orders ("OS &Emitidas").
    RegistraForm("TFrmConsOrdemServico", [cx, db, rel] {
        return new v::TFrmConsOrdemServico(nullptr, db(), rel(), cx.CodEmp(),
                                           platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "dovuzazodav.ini"));
    });
    auto& os = v::GanchosDaOS();
    // The service orders use the same product windows as the sale entry. These are copies, so they
    // must come after g's hooks are assigned; earlier they would copy empty functions, and a later
    // change to g would not reach them.
    os.consultaProduto = g.consultaProduto;
    os.cadastroProduto = g.cadastroProduto;
    // The price table's product button: the product lookup under Tag 100.
    v::TFrmCadTabPreco::ConsultaProduto() = [cx]() -> std::optional<int> {
        // Returns no value when nothing is chosen or the code is not a number, where the
        // composition's lookup returns 0 for the same cases.
        std::optional<int> escolhido;
        common::ReceptorTemporario r("FrmConsProd", 100, [&](const common::Escolha& e) {
            int n = 0;
            if (platform::sys::TryStrToInt(platform::util::Trim(e.codigo), n)) escolhido = n;
        });
        products::TFrmConsProd f(nullptr, cx.Db(), cx.CodEmp());
        f.SetTag(100);
        f.ShowModal();
        return escolhido;
    };
}

}  // namespace backoffice
