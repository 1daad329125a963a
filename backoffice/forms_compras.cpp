// The purchase forms in the menu's form registry: the entry, its consult,
// the entries book and the entries report, with what they need of the
// program (company, company name of the status bar, forms opened by class);
// the importer shell and its windows are reached through the entry.
#include "backoffice/forms_compras.h"

#include "backoffice/base/contexto_forms.h"
#include "backoffice/contexto_programa.h"
#include "backoffice/forms_relatorios.h"
#include "backoffice/menu_registry.h"
#include "backoffice/base/nfe_setup.h"

#include <backoffice/products/cadastro_produto_form.h>
#include <backoffice/products/consulta_produto.h>
#include <backoffice/products/consulta_produto_form.h>
#include <backoffice/products/formularios.h>
#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/purchases/consulta_entradas.h>
#include <backoffice/purchases/entrada_form.h>
#include <backoffice/purchases/importxml_form.h>
#include <backoffice/purchases/livro_form.h>
#include <backoffice/purchases/portal_form.h>
#include <backoffice/purchases/rel_entradas.h>
#include <backoffice/stock/prices/price_forms.h>

#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace backoffice {

namespace {

namespace c = purchases;
namespace ui = platform::ui;

// Reads one record of the entries book and shows it modally. The record is loaded into the form
// before ShowModal, which blocks until the user closes it.
void MostraRegistro(const ContextoForms& cx, int codigo) {
    c::TFrmRegEntradas f(nullptr, cx.Db(), cx.CodEmp());
    f.Mostra(c::LivroEntradasService(cx.Db()).Le(codigo));
    f.ShowModal();
}

}  // namespace

// The product forms sit above purchases, so the program hands them to the import here.
c::ContextoImportacao ContextoImportacaoDoPrograma(const ContextoForms& cx) {
    // Gathers the program's callbacks for the import. They capture cx by value because the import
    // window is shown without blocking and uses them long after this function has returned.
    c::ContextoImportacao ctx;
    ctx.codEmp = cx.CodEmp();
    ctx.abreForm = AbreModal;
    // A note no trusted certificate of its issuer signed is confirmed by the company's consult.
    ctx.confianca.raizes = c::RaizesConfiaveis();
    ctx.confianca.consulta = [cx](const std::string& xml, const std::string& chave) {
        // The fiscal module is checked before it is configured, so ConfiguraNFe is not called on a
        // null pointer. If either step fails the answer is negative with a message and no consult
        // is sent.
        if (!cx.fiscal() || !cx.fiscal()->ConfiguraNFe())
            return c::ConfirmacaoSefaz{false, false, "Erro ao buscar os parâmetros"};
        return c::ConsultaNaSefaz(cx.fiscal()->OrviNFe1, xml, chave);
    };
    // Any modal result other than mrCancel lets the import go on. Product and description must be
    // set before the form is shown.
    ctx.verificaTributacao = [cx](int codPro, const std::string& descricao) {
        products::TfrmSelecionaCFOPS f(nullptr, cx.Db(), cx.CodEmp());
        f.Cod_produto = codPro;
        f.Descricao_produto = descricao;
        return f.ShowModal() != ui::mrCancel;
    };
    ctx.consultaProduto = [cx](const std::string& mensagem, int& codPro, platform::sys::Currency& fator) {
        // Becomes true only when a usable product was chosen. On false, codPro and fator keep the
        // caller's values, since the receiver writes both together at its end.
        bool escolheu = false;
        common::ReceptorTemporario r("FrmConsProd", 98, [&](const common::Escolha& e) {
            int n = 0;
            // A code that is not a number is treated as no choice at all.
            if (!platform::sys::TryStrToInt(platform::util::Trim(e.codigo), n)) return;
            platform::sys::Currency q;
            // An unreadable quantity becomes 0 but the product is still accepted: code "77" with
            // quantity "12" gives product 77 and factor 12, and with quantity "abc" product 77 and
            // factor 0.
            if (!platform::sys::Currency::TryFromString(platform::util::Trim(e["QUANT_UNIDADE_ENTRADA"]), q)) q = {};
            codPro = n;
            fator = q;
            escolheu = true;
        });
        products::TFrmConsProd f(nullptr, cx.Db(), cx.CodEmp());
        f.SetTag(98);
        f.Men->SetCaption(mensagem);
        f.ShowModal();
        return escolheu;
    };
    ctx.editaProduto = [cx](int codPro) {
        // The register is filled from a row of the product consult, so the product is first
        // searched by its code, with the activity filter set to all products.
        products::FiltroConsProd filtro;
        filtro.modo = products::Codigo;
        filtro.texto = std::to_string(codPro);
        filtro.ativo = products::Todos;
        auto& db = cx.Db();
        platform::db::Query q(db);
        // Returns without opening the register when the search cannot be run or finds no product.
        if (!products::AbreConsProd(q, products::MontaConsProd(filtro, cx.CodEmp())) || q.Eof()) return;
        // The row is copied before the query is closed. Closing and committing come before the
        // modal form, so the search's transaction does not stay open while the user edits.
        const common::Valores linha = common::EscolhaAtual(q, "COD_PRO", "NOME_PRO").linha;
        q.Close();
        db.DefaultTransaction().Commit();
        products::TFrmCadProduto f(nullptr, db, cx.CodEmp(), cx.TipoEmp());
        f.Mostra(linha);
        f.SetTag(1);  // saving closes it
        f.ShowModal();
    };
    return ctx;
}

// For callers that have no form context at hand; it takes the program's own.
c::ContextoImportacao ContextoImportacaoDoPrograma() { return ContextoImportacaoDoPrograma(ContextoDoPrograma()); }

namespace {

// Only one import window may be open, so a second file is refused with false. True means the
// window was opened with the file, not that the note was imported.
bool ImportaArquivo(const ContextoForms& cx, const std::string& arquivo) {
    if (c::ImportXMLAberta()) return false;
    c::ContextoImportacao ctx = ContextoImportacaoDoPrograma(cx);
    auto* f = new c::TImportXML(nullptr, cx.Db(), ctx);
    // The form is created with new and no owner, and nobody keeps the pointer, so closing has to
    // free it.
    f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    f->Show();
    f->SetArquivo(arquivo);
    return true;
}

// Keeps a single importer shell: if one is open it is shown again instead of creating another. The
// shell gets two callbacks, one that imports a file and one that opens the search window for an
// access key.
void AbreImportador(const ContextoForms& cx) {
    if (c::PrincipalXMLAberto()) {
        c::PrincipalXMLAberto()->Show();
        return;
    }
    auto* shell = new c::TPrincipalXML(
        nullptr, [cx](const std::string& arquivo) { return ImportaArquivo(cx, arquivo); },
        [cx](const std::string& chave) {
        // No browser can be embedded here: the form tells the user so.
        auto* b = new c::TfrmBuscarXML(nullptr, std::make_unique<c::NavegadorIndisponivel>(), {}, platform::sys::ProgramFolder(), [cx](const std::string& x) {
            ImportaArquivo(cx, x);
        });
        // Like the shell itself, the search window belongs to nobody and frees itself on closing.
        b->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        b->edtChaveNFe->SetText(chave);
        b->Show();
    });
    shell->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    shell->Show();
}

// "&Itens" of the purchase consult: the items of an entry (Tag 3), modally.
void MostraItensDaEntrada(const ContextoForms& cx, int cod) {
    c::TFrmItensEntradas i(nullptr, cx.Db());
    i.SetTag(3);
    i.Mostra(cod);
    i.ShowModal();
}

// Creates the entry unshown, with its links to the other windows. Who calls it decides on its
// life: the registry shows its own, while the consult adds a handler that frees the form.
c::TFrmEntradas* NovaEntrada(const ContextoForms& cx) {
    c::ContextoEntrada ctx;
    ctx.codEmp = cx.CodEmp();
    ctx.abreForm = AbreModal;
    ctx.mostraRegistro = [cx](int codigo) { MostraRegistro(cx, codigo); };
    ctx.importador = [cx] { AbreImportador(cx); };
    // Product and purchase figures are both set before the price form is shown, and the entry
    // waits until it is closed.
    ctx.formacaoPreco = [cx](int codPro, const std::string& nome, platform::sys::Currency custo,
                           platform::sys::Currency valorIcms, platform::sys::Currency quantidade) {
        stock::prices::TFrmFormacaoPreco f(nullptr, cx.Db());
        f.Produto(codPro, nome);
        f.ItemCompra(custo, valorIcms, quantidade);
        f.SetTag(0);
        f.ShowModal();
    };
    ctx.consulta = [cx](c::TFrmEntradas& entrada) {
        // The callback may hold entrada by reference because the consult is a local modal form,
        // gone before this function returns to the entry.
        c::TFrmConsEntrada f(nullptr, cx.Db(), cx.CodEmp(),
                             [&entrada](int cod) {
                                 // The chosen purchase is loaded into the entry already on screen.
                                 // Since that entry is not shown anew, FormShow is called by hand,
                                 // after the Tag is set to 1.
                                 entrada.Preenche(cod);
                                 entrada.SetTag(1);
                                 entrada.FormShow();
                             },
                             [cx](int cod) { MostraItensDaEntrada(cx, cod); }, cx.CodUsu());
        // The supplier lookup is opened by class through the registry, under Tag 7.
        f.ConsultaFornecedorPor([] { AbreModal("TFrmConsFor", 7); });
        f.ShowModal();
    };
    return new c::TFrmEntradas(nullptr, cx.Db(), ctx);
}

}  // namespace

void RegistraFormsCompras(const ContextoForms& cx) {
    RegistraForm("TFrmEntradas", [cx] { return NovaEntrada(cx); });
    // Opened from the menu, the consult has no entry waiting for the choice, so each chosen
    // purchase opens in a new entry of its own.
    RegistraForm("TFrmConsEntrada", [cx] {
        auto* f = new c::TFrmConsEntrada(
            nullptr, cx.Db(), cx.CodEmp(),
            [cx](int cod) {
                auto* e = NovaEntrada(cx);
                // Must be set before Show: this entry has no owner and is not modal, so it frees
                // itself when closed.
                e->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
                e->Preenche(cod);
                e->SetTag(1);
                e->Show();
            },
            [cx](int cod) { MostraItensDaEntrada(cx, cod); }, cx.CodUsu());
        f->ConsultaFornecedorPor([] { AbreModal("TFrmConsFor", 7); });
        return f;
    });
    RegistraForm("TFrmRegEntradas", [cx] {
        auto* f = new c::TFrmRegEntradas(nullptr, cx.Db(), cx.CodEmp());
        f->AbreForm = AbreModal;
        return f;
    });
    // The last argument creates a new supplier lookup at each call and leaves showing it to the
    // report.
    RegistraForm("TFrmRelEntradas", [cx] {
        return new c::TFrmRelEntradas(nullptr, cx.Db(), Relatorio(cx),
                                      cx.CodEmp(),
                                      [cx] { return new products::TFrmConsFor(nullptr, cx.Db()); });
    });
}

}  // namespace backoffice
