// The code registers of products, stock and purchases in the menu's form
// registry, with the receivers of the consult menu's lookups that open their
// register on the chosen row.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/main_form.h"
#include "backoffice/menu_registry.h"

#include <backoffice/admin/usuario_forms.h>
#include <backoffice/products/cadastro_produto_form.h>
#include <backoffice/products/consulta_produto_form.h>
#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/products/precos_forms.h>
#include <backoffice/products/promocoes_form.h>
#include <backoffice/purchases/formularios.h>
#include <backoffice/purchases/ultima_compra.h>
#include <backoffice/products/files/file_forms.h>
#include <backoffice/products/labels/label_forms.h>
#include <backoffice/products/scales/scale_forms.h>
#include <backoffice/stock/prices/bulk_forms.h>
#include <backoffice/stock/prices/composition_form.h>
#include <backoffice/stock/prices/price_forms.h>
#include <backoffice/stock/formularios.h>
#include <backoffice/stock/inventario_forms.h>
#include <backoffice/stock/movimentos_forms.h>

#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice {

namespace {
// The company panel of the main window's status bar, which the reports name.
std::string NomeEmpresaDoMenu() { return FrmMenu() ? FrmMenu()->StatusBar1->PanelText(3) : std::string(); }
}  // namespace

// Runs once to fill the registry; nothing is built here. The lambdas stay in the registry after
// this call returns, so they capture cx and db by value, and a capture of the cx reference could
// dangle. Company, user and database are asked inside each factory, so a form gets the values in
// force when it opens.
void RegistraFormsCadastros(const ContextoForms& cx) {
    namespace p = products;
    namespace s = stock;
    namespace c = purchases;
    // The data module comes after the registry: the database is asked when a form opens.
    const common::Banco db = cx.banco;
    RegistraForm("TFrmCadLab", [db] { return new p::TFrmCadLab(nullptr, db()); });
    RegistraForm("TFrmCadReceitas", [db] { return new p::TFrmCadReceitas(nullptr, db()); });
    RegistraForm("TFrmCadUnidadeMedida", [db] { return new p::TFrmCadUnidadeMedida(nullptr, db()); });
    // The register needs the user lookup of the admin module, so the factory plugs it in as a
    // callback before returning the form.
    RegistraForm("TFrmCadSetorEstoque", [cx, db] {
        auto* f = new p::TFrmCadSetorEstoque(nullptr, db());
        // Runs at each lookup, with its own copy of cx. The lookup form is a local, gone once
        // ShowModal returns, so the choice must leave it through AoEscolher while it is still
        // open.
        f->ConsultaUsuario = [cx] {
            admin::TFrmConsUsu c(nullptr, cx);
            c.SetTag(1);
            c.AoEscolher = [](int codigo, const std::string& nome) {
                // The receiver is searched for at the moment of the choice, under the same name
                // and Tag 1 as the lookup. User 12 arrives as the text "12" with the name and an
                // empty row. With no receiver registered under that Tag the choice is dropped.
                if (const auto* r = common::ReceptoresDe("FrmConsUsu").Busca(1)) (*r)({std::to_string(codigo), nome, {}});
            };
            c.ShowModal();
        };
        return f;
    });
    RegistraForm("TFrmCadFunc", [db] { return new p::TFrmCadFunc(nullptr, db()); });
    RegistraForm("TFrmCadTipoProduto", [db] { return new p::TFrmCadTipoProduto(nullptr, db()); });
    RegistraForm("TFrmCadModelo", [db] { return new p::TFrmCadModelo(nullptr, db()); });
    // AbreModal opens forms by class name through the registry, so this register can reach other
    // forms without knowing their classes.
    RegistraForm("TFrmCadEmbalagem", [db] {
        auto* f = new p::TFrmCadEmbalagem(nullptr, db());
        f->AbreForm = AbreModal;
        return f;
    });
    RegistraForm("TFrmCadFor", [db] { return new p::TFrmCadFor(nullptr, db()); });
    RegistraForm("TFrmConsLab", [db] { return p::CriaTFrmConsLab(nullptr, db()); });
    RegistraForm("TFrmConsFunc", [db] { return p::CriaTFrmConsFunc(nullptr, db()); });
    RegistraForm("TFrmConsSecao", [db] { return p::CriaTFrmConsSecao(nullptr, db()); });
    RegistraForm("TFrmConsFor", [db] { return new p::TFrmConsFor(nullptr, db()); });
    RegistraForm("TFrmCadLocaisEstoque", [db] { return new s::TFrmCadLocaisEstoque(nullptr, db()); });
    RegistraForm("TFrmCadMotivo", [db] { return new s::TFrmCadMotivo(nullptr, db()); });
    RegistraForm("TFrmConsMotivo", [db] { return s::CriaTFrmConsMotivo(nullptr, db()); });
    RegistraForm("TFrmCadGICMS", [db] { return new s::TFrmCadGICMS(nullptr, db()); });
    RegistraForm("TFrmConsGRP", [db] { return s::CriaTFrmConsGRP(nullptr, db()); });
    RegistraForm("TFrmCadSecao", [db] { return new s::TFrmCadSecao(nullptr, db()); });
    RegistraForm("TFrmCadMarcas", [db] { return new s::TFrmCadMarcas(nullptr, db()); });
    RegistraForm("TFrmCadTransp", [db] { return new c::TFrmCadTransp(nullptr, db()); });
    RegistraForm("TFrmCadCFOP", [cx, db] {
        return new c::TFrmCadCFOP(nullptr, db(), cx.CodEmp(), cx.TipoEmp());
    });
    RegistraForm("TFrmCadTipoES", [db] { return new c::TFrmCadTipoES(nullptr, db()); });
    RegistraForm("TFrmConsTipoES", [db] { return c::CriaTFrmConsTipoES(nullptr, db()); });
    // The lookups the invoice's and the settings' code fields open by class, no row.
    RegistraConsulta("TFrmConsTransp", [db] { return c::CriaTFrmConsTransp(nullptr, db()); });
    RegistraConsulta("TFrmConsModelo", [db] { return c::CriaTFrmConsModelo(nullptr, db()); });
    RegistraConsulta("TFrmConsCFOP", [db] { return c::CriaTFrmConsCFOP(nullptr, db()); });
    RegistraConsulta("TFrmConsLocaisEstoque", [db] { return s::CriaTFrmConsLocaisEstoque(nullptr, db()); });
    RegistraConsulta("TFrmConsSetorEstoque", [db] { return p::CriaTFrmConsSetorEstoque(nullptr, db()); });
    // The company name is copied from the status bar when the form opens, and is empty while there
    // is no main window.
    RegistraForm("TFrmAlteraPreco", [cx, db] {
        auto* f = new stock::prices::TFrmAlteraPreco(nullptr, db(), cx.CodEmp(), cx.TipoEmp());
        f->NomeEmpresa = NomeEmpresaDoMenu();
        return f;
    });
    // The creating function itself is handed over, not a form: the caller supplies owner and
    // database at each lookup.
    stock::prices::DefineConsultaCfop(c::CriaTFrmConsCFOP);
    // The entries are matched by position: group lookup, CFOP lookup, section register, CFOP
    // register, last purchase and sale page, group and subgroup lookups. Entries of the same
    // signature could be swapped without a compiler error and would then open the wrong window.
    p::DefineJanelasDoCadastro(
        {s::CriaTFrmConsGRP, c::CriaTFrmConsCFOP,
         [](platform::ui::Component* o, platform::db::Database& d) -> platform::ui::Form* { return new s::TFrmCadSecao(o, d); },
         [](platform::ui::Component* o, platform::db::Database& d, int codEmp) -> platform::ui::Form* {
             return new c::TFrmCadCFOP(o, d, codEmp, 0);
         },
         [](platform::ui::Component* o, platform::ui::TabSheet& pagina, platform::db::Database& d, int codEmp) {
             // The frame is created under the owner o and placed on the given tab page. The
             // returned function keeps only the raw pointer q, so it may be called only as long as
             // the frame lives; each call shows the product whose code it is given.
             auto* q = new c::TFrameUltimaCompraVenda(o, d, codEmp);
             q->SetParent(&pagina);
             return std::function<void(const std::string&)>([q](const std::string& codPro) { q->Mostra(codPro); });
         },
         s::CriaTFrmConsGrupo, s::CriaTFrmConsSubGrupo});
    // The product lookup and register for the forms below the product forms.
    const auto consultaProduto = [cx](int tag) {
        // Stays 0 when the lookup closes without a choice or the code is not a number, so callers
        // read 0 as no product. A chosen code " 152 " is trimmed and returned as 152.
        int escolhido = 0;
        // The receiver must exist before ShowModal and carry the same Tag as the form. It writes
        // to the local escolhido by reference, which holds because the form is destroyed first,
        // then the receiver, then the variable.
        common::ReceptorTemporario r("FrmConsProd", tag, [&](const common::Escolha& e) {
            escolhido = platform::sys::StrToIntDef(platform::util::Trim(e.codigo), 0);
        });
        products::TFrmConsProd f(nullptr, cx.Db(), cx.CodEmp());
        f.SetTag(tag);
        f.ShowModal();
        return escolhido;
    };
    // Opens the product register modally on a local form, so control comes back to the caller only
    // after it is closed.
    const auto cadastroProduto = [cx] {
        products::TFrmCadProduto f(nullptr, cx.Db(), cx.CodEmp(), cx.TipoEmp());
        f.SetTag(0);
        f.ShowModal();
    };
    // Each module gets the same two windows with its own Tag bound in, 27 for the composition and
    // 15 for the labels, so a choice reaches only the receiver set up for that call.
    stock::prices::DefineJanelasProdutoComposicao({[=] { return consultaProduto(27); }, cadastroProduto});
    products::labels::DefineJanelasProdutoEtiqueta({[=] { return consultaProduto(15); }, cadastroProduto});
    // F3 on the price list: the last purchase and sale of the current product.
    stock::prices::DefineAbreUltimaCompra([cx](stock::prices::TFrmAlteraPreco& lista, int codPro) {
        purchases::TFrmUltimaCompra f(nullptr, cx.Db(), cx.CodEmp());
        f.EdtCodPro->SetText(std::to_string(codPro));
        // The price list may have no current row; the window then opens with the product code
        // alone and the name field is left as it was.
        if (const auto* linha = lista.Atual()) f.EdtNomePro->SetText(linha->NOMEPRO);
        f.ShowModal();
    });
    RegistraForm("TFrmGeraBalanca", [cx, db] { return new p::scales::TFrmGeraBalanca(nullptr, db(), cx.CodEmp()); });
    RegistraForm("TFrmCadSetor", [db] { return new p::scales::TFrmCadSetor(nullptr, db()); });
    RegistraForm("TFrmConsSetor", [db] { return p::scales::CriaTFrmConsSetor(nullptr, db()); });
    p::scales::RegistraReceptoresSetor(db);
    RegistraForm("TFrmRelEtiqueta", [cx, db] {
        return new p::labels::TFrmRelEtiqueta(nullptr, db(), cx.CodEmp(), p::labels::NomeEstacao());
    });
    RegistraForm("TFrmMarcarProd", [db] { return new p::files::TFrmMarcarProd(nullptr, db()); });
    RegistraForm("TFrmDesativarProdutos", [db] { return new p::files::TFrmDesativarProdutos(nullptr, db()); });
    RegistraForm("TFrmExpImpProduto", [db] {
        auto* f = new p::files::TFrmExpImpProduto(nullptr, db());
        f->NomeEmpresa = NomeEmpresaDoMenu();
        return f;
    });
    // Builds a new movement context at each call, so company and user are read when a stock form
    // opens. AbreModal goes along so that those forms can open others by class.
    const auto mov = [cx] { return s::ContextoMovimento{cx.CodEmp(), cx.CodUsu(), AbreModal}; };
    RegistraForm("TFrmAcertoEstoque", [db, mov] { return new s::TFrmAcertoEstoque(nullptr, db(), mov()); });
    RegistraForm("TFrmRecEstoque", [db, mov] { return new s::TFrmRecEstoque(nullptr, db(), mov()); });
    RegistraForm("TFrmTransfLocaisEstoque", [db, mov] { return new s::TFrmTransfLocaisEstoque(nullptr, db(), mov()); });
    RegistraForm("TFrmRegistroProducao", [db, mov] { return new s::TFrmRegistroProducao(nullptr, db(), mov()); });
    RegistraForm("TFrmGeraInventario", [db, mov] { return new s::TFrmGeraInventario(nullptr, db(), mov()); });
    RegistraForm("TFrmRelInventario",
                 [cx, db, mov] { return new s::TFrmRelInventario(nullptr, db(), mov(), cx.RazaoEmp()); });
    RegistraForm("TFrmConsAcertoEstoque", [db, mov] {
        auto* c = new s::TFrmConsAcertoEstoque(nullptr, db(), mov());
        // Makes a new adjustment form at each call, apart from the one the registry creates, since
        // this one has to free itself when closed.
        c->criaAcerto = [db, mov] {
            auto* f = new s::TFrmAcertoEstoque(nullptr, db(), mov());
            // The form's own close handler is copied into proprio before OnClose is replaced. It
            // runs first, and the action is set to Free afterwards, so Free wins over whatever the
            // own handler chose. Setting it earlier would let that handler override it, and the
            // form would outlive its closing.
            f->OnClose = [proprio = f->OnClose](platform::ui::Component& o, platform::ui::CloseAction& acao) {
                // A form without a close handler leaves proprio empty, and an empty handler must
                // not be called.
                if (proprio) proprio(o, acao);
                acao = platform::ui::CloseAction::Free;
            };
            return f;
        };
        return c;
    });
    // The key is plain text that other files repeat, as the customer forms do when they open
    // "TFrmCadProduto" by class. A renamed key must be changed in those places too, as the
    // compiler does not compare them.
    RegistraForm("TFrmCadProduto", [cx, db] {
        return new p::TFrmCadProduto(nullptr, db(), cx.CodEmp(), cx.TipoEmp());
    });
    RegistraForm("TFrmConsProd", [cx, db] { return new p::TFrmConsProd(nullptr, db(), cx.CodEmp()); });
    RegistraForm("TFrmCadPromocao", [cx, db] {
        auto* f = new p::TFrmCadPromocao(nullptr, db(), cx.CodEmp());
        f->AbreForm = AbreModal;
        return f;
    });
    RegistraForm("TFrmAtualizaPromocao", [cx, db] { return new p::TFrmAtualizaPromocao(nullptr, db(), cx.CodEmp()); });
    // Reports take the transaction of the database, so this is a function called inside the
    // factories: calling db() while registering would come before the data module exists.
    const auto relatorio = [cx, db] { return reports::ContextoRelatorio{db().DefaultTransaction(), cx.RazaoEmp(), cx.CodUsu()}; };
    RegistraForm("TFrmRelPrecoPromocao", [db, relatorio] { return new p::TFrmRelPrecoPromocao(nullptr, relatorio(), db()); });
    RegistraForm("TFrmPrecosProgramados", [db, relatorio] { return new p::TFrmPrecosProgramados(nullptr, relatorio(), db()); });
    RegistraForm("TfrmAtualizaIBPT", [db] { return new p::TfrmAtualizaIBPT(nullptr, db()); });
    // The receivers are given db itself, not the database it returns, for the same reason as the
    // factories.
    p::RegistraReceptoresDoMenu(db);
    p::RegistraReceptoresFornecedor(db);
    s::RegistraReceptoresDoMenu(db);
    c::RegistraReceptoresDoMenu(db);
}

}  // namespace backoffice
