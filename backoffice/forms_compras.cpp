// The purchase forms in the menu's form registry: the entry, its consult,
// the entries book and the entries report, with what they need of the
// program (company, company name of the status bar, forms opened by class);
// the importer shell and its windows are reached through the entry.
#include "backoffice/forms_compras.h"

#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"
#include "backoffice/nfe_setup.h"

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

void AbreModal(const std::string& classe, int tag) {
    AberturaForm a;
    a.classe = classe;
    a.modo = Modo::Modal;
    a.tag = tag;
    AbreForm(a);
}

void MostraRegistro(int codigo) {
    c::TFrmRegEntradas f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
    f.Mostra(c::LivroEntradasService(DM()->IBDatabase()).Le(codigo));
    f.ShowModal();
}

}  // namespace

// The product forms sit above purchases, so the program hands them to the import here.
c::ContextoImportacao ContextoImportacaoDoPrograma() {
    c::ContextoImportacao ctx;
    ctx.codEmp = DM()->sessao.CodEmp;
    ctx.abreForm = AbreModal;
    // A note no trusted certificate of its issuer signed is confirmed by the company's consult.
    ctx.confianca.raizes = c::RaizesConfiaveis();
    ctx.confianca.consulta = [](const std::string& xml, const std::string& chave) {
        if (!DMFiscal() || !DMFiscal()->ConfiguraNFe())
            return c::ConfirmacaoSefaz{false, false, "Erro ao buscar os parâmetros"};
        return c::ConsultaNaSefaz(DMFiscal()->OrviNFe1, xml, chave);
    };
    ctx.verificaTributacao = [](int codPro, const std::string& descricao) {
        products::TfrmSelecionaCFOPS f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
        f.Cod_produto = codPro;
        f.Descricao_produto = descricao;
        return f.ShowModal() != ui::mrCancel;
    };
    ctx.consultaProduto = [](const std::string& mensagem, int& codPro, platform::sys::Currency& fator) {
        bool escolheu = false;
        common::ReceptorTemporario r("FrmConsProd", 98, [&](const common::Escolha& e) {
            int n = 0;
            if (!platform::sys::TryStrToInt(platform::util::Trim(e.codigo), n)) return;
            platform::sys::Currency q;
            if (!platform::sys::Currency::TryFromString(platform::util::Trim(e["QUANT_UNIDADE_ENTRADA"]), q)) q = {};
            codPro = n;
            fator = q;
            escolheu = true;
        });
        products::TFrmConsProd f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
        f.SetTag(98);
        f.Men->SetCaption(mensagem);
        f.ShowModal();
        return escolheu;
    };
    ctx.editaProduto = [](int codPro) {
        products::FiltroConsProd filtro;
        filtro.modo = products::Codigo;
        filtro.texto = std::to_string(codPro);
        filtro.ativo = products::Todos;
        auto& db = DM()->IBDatabase();
        platform::db::Query q(db);
        if (!products::AbreConsProd(q, products::MontaConsProd(filtro, DM()->sessao.CodEmp)) || q.Eof()) return;
        const common::Valores linha = common::EscolhaAtual(q, "COD_PRO", "NOME_PRO").linha;
        q.Close();
        db.DefaultTransaction().Commit();
        products::TFrmCadProduto f(nullptr, db, DM()->sessao.CodEmp, DM()->sessao.TipoEmp);
        f.Mostra(linha);
        f.SetTag(1);  // saving closes it
        f.ShowModal();
    };
    return ctx;
}

namespace {

bool ImportaArquivo(const std::string& arquivo) {
    if (c::ImportXMLAberta()) return false;
    c::ContextoImportacao ctx = ContextoImportacaoDoPrograma();
    auto* f = new c::TImportXML(nullptr, DM()->IBDatabase(), ctx);
    f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    f->Show();
    f->SetArquivo(arquivo);
    return true;
}

void AbreImportador() {
    if (c::PrincipalXMLAberto()) {
        c::PrincipalXMLAberto()->Show();
        return;
    }
    auto* shell = new c::TPrincipalXML(nullptr, ImportaArquivo, [](const std::string& chave) {
        // No browser can be embedded here: the form tells the user so.
        auto* b = new c::TfrmBuscarXML(nullptr, std::make_unique<c::NavegadorIndisponivel>(), {}, platform::sys::ProgramFolder(), [](const std::string& x) {
            ImportaArquivo(x);
        });
        b->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        b->edtChaveNFe->SetText(chave);
        b->Show();
    });
    shell->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    shell->Show();
}

c::TFrmEntradas* NovaEntrada() {
    c::ContextoEntrada ctx;
    ctx.codEmp = DM()->sessao.CodEmp;
    ctx.abreForm = AbreModal;
    ctx.mostraRegistro = MostraRegistro;
    ctx.importador = AbreImportador;
    ctx.formacaoPreco = [](int codPro, const std::string& nome, platform::sys::Currency custo,
                           platform::sys::Currency valorIcms, platform::sys::Currency quantidade) {
        stock::prices::TFrmFormacaoPreco f(nullptr, DM()->IBDatabase());
        f.Produto(codPro, nome);
        f.ItemCompra(custo, valorIcms, quantidade);
        f.SetTag(0);
        f.ShowModal();
    };
    ctx.consulta = [](c::TFrmEntradas& entrada) {
        c::TFrmConsEntrada f(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
                             [&entrada](int cod) {
                                 entrada.Preenche(cod);
                                 entrada.SetTag(1);
                                 entrada.FormShow();
                             },
                             {});
        f.ShowModal();
    };
    return new c::TFrmEntradas(nullptr, DM()->IBDatabase(), ctx);
}

}  // namespace

void RegistraFormsCompras() {
    RegistraForm("TFrmEntradas", [] { return NovaEntrada(); });
    RegistraForm("TFrmConsEntrada", [] {
        return new c::TFrmConsEntrada(
            nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
            [](int cod) {
                auto* e = NovaEntrada();
                e->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
                e->Preenche(cod);
                e->SetTag(1);
                e->Show();
            },
            [](int cod) {
                c::TFrmItensEntradas i(nullptr, DM()->IBDatabase());
                i.SetTag(3);
                i.Mostra(cod);
                i.ShowModal();
            });
    });
    RegistraForm("TFrmRegEntradas", [] { return new c::TFrmRegEntradas(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmRelEntradas", [] {
        return new c::TFrmRelEntradas(nullptr, DM()->IBDatabase(), {DM()->IBTransaction(), DM()->sessao.RazaoEmp},
                                      DM()->sessao.CodEmp,
                                      [] { return new products::TFrmConsFor(nullptr, DM()->IBDatabase()); });
    });
}

}  // namespace backoffice
