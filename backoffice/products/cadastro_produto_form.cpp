#include "backoffice/products/cadastro_produto_form.h"

#include "backoffice/products/cfop_lista.h"
#include "backoffice/products/consulta_produto_form.h"
#include "backoffice/products/controles.h"
#include "backoffice/products/especificacoes_form.h"
#include "backoffice/products/formularios.h"
#include "backoffice/products/ibpt_produtos.h"
#include "backoffice/products/produto_regras.h"

#include <backoffice/products/scales/scale_forms.h>
#include <common/data_digitada.h>
#include <common/control_builder.h>
#include <common/data_helpers.h>
#include <common/dialog.h>
#include <common/eventos_form.h>
#include <common/text_helpers.h>
#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/sys/datetime.h>
#include <platform/sys/log.h>
#include <platform/sys/paths.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <filesystem>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <variant>

namespace backoffice::products {

namespace {
JanelasDoCadastro& Janelas() {
    static JanelasDoCadastro j;
    return j;
}
// A window of the folders above, made with this owner and database; empty when none was given.
template <class Fabrica, class... Args>
std::function<ui::Form*()> Janela(const Fabrica& f, ui::Component* dono, platform::db::Database& db, Args... args) {
    if (!f) return {};
    return [f, dono, &db, args...]() -> ui::Form* { return f(dono, db, args...); };
}
}  // namespace

void DefineJanelasDoCadastro(JanelasDoCadastro janelas) { Janelas() = std::move(janelas); }

using common::TComboBox;
using common::TCurrencyEdit;
using common::TEdit;
using platform::util::Trim;

namespace {

const std::vector<std::string> kOrigens = {"0 - Nacional", "1 - Estrangeira Importada Direta",
                                           "3 - Estrangeira Adquirida no Mercado Interno"};
const std::vector<std::string> kCsosn = {
    "101 - Tributada pelo Simples Nacional com permissão de crédito",
    "102 - Tributada pelo Simples Nacional sem permissão de crédito",
    "103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta",
    "201 - Tributada pelo S.N com permissão de crédito e com cob. do ICMS por ST",
    "202 - Tributada pelo S.N sem permissão de crédito e com cob. do ICMS por ST",
    "203 - Isenção do ICMS no S.N para faixa de receita bruta e com cob. do ICMS por ST",
    "300 - Imune",
    "400 - Não tributada pelo Simples Nacional",
    "500 - ICMS cob. anteriormente por ST (substituído) ou por antecipação",
    "900 - Outros"};
const std::vector<std::string> kCstIpiSaida = {
    "00 - Entrada com recuperação de crédito", "01 - Entrada tributada com alíquota zero", "02 - Entrada isenta",
    "03 - Entrada não-tributada", "04 - Entrada imune", "05 - Entrada com suspensão", "49 - Outras entradas",
    "50 - Saída tributada", "51 - Saída tributada com alíquota zero", "52 - Saída isenta",
    "53 - Saída não-tributada", "54 - Saída imune", "55 - Saída com suspensão", "99 - Outras Saídas"};
const std::vector<std::string> kCstIpiEntrada = {
    "00 - Entrada com Recuperação de Crédito ", "01 - Entrada Tributável com Alíquota Zero ", "02 - Entrada Isenta ",
    "03 - Entrada Não Tributada ", "04 - Entrada Imune ", "05 - Entrada com Suspensão", "49 - Outras Entradas",
    "50 - Saída Tributada ", "51 - Saída Tributável com Alíquota Zero ", "52 - Saída Isenta",
    "53 - Saída Não Tributada", "54 - Saída Imune", "55 - Saída com Suspensão", "99 - Outras Saídas"};
const std::vector<std::string> kCstIcms = {
    "00 - Tributada integralmente", "10 - Tributada e com cobrança do ICMS por substituição tributária ",
    "20 - Com redução de base de cálculo",
    "30 - Isenta ou não tributada e com cobrança do ICMS por substituição tributária", "40 - Isenta",
    "41 - Não Tributada", "50 - Suspensão", "51 - Diferimento",
    "60 - ICMS cobrado anteriormente por substituição tributária",
    "70 - Com redução de base de cálculo e cobrança do ICMS por substituição tributária", "90 - Outras"};
const std::vector<std::string> kOrigemEntrada = {"0 - Nacional", "1 - Estrangeira - Importação direta",
                                                 "2 - Estrangeira - Adquirida no mercado interno"};
const std::vector<std::string> kPeso = {"NÃO PESADO", "PESADO POR PESO", "PESADO POR UNIDADE"};
const char* const kRegimes[] = {"0 - Substituição", "1 - Isento", "2 - Outros", "3 - Tributado"};

// The leading code of an item ("07 - ..." -> "07"), "" without a choice.
std::string CodigoItem(const ui::ComboBox& c, std::size_t n) {
    const std::string t = c.ItemIndex() < 0 ? std::string() : c.Text();
    return platform::util::LeftStr(t, n);
}
void PosicionaPorCodigo(ui::ComboBox& c, const std::string& codigo, std::size_t n) {
    c.SetItemIndex(-1);
    const std::string k = Trim(codigo);
    if (k.empty()) return;
    for (int i = 0; i < c.Items().Count(); ++i)
        if (Trim(platform::util::LeftStr(c.Items()[i], n)) == k) {
            c.SetItemIndex(static_cast<int>(i));
            return;
        }
}
std::string Num(double v) { return platform::sys::FloatToStr(v); }

// A masked text as the save reads it: "" when nothing was typed.
std::string SemMascara(const ui::MaskEdit& m) {
    const std::string t = m.EditText();
    return platform::util::OnlyNumbers(t).empty() ? std::string() : t;
}

// No program-wide error hook here: an unexpected error is logged and shown.
void RegistraErro(const std::string& texto) {
    try {
        platform::sys::AppendLog(platform::sys::ProgramFolder() + "logErros.txt", texto);
    } catch (const std::exception&) {
        // the message is still shown
    }
    ui::ShowMessage(texto);
}

}  // namespace

// ---- the entry-tax inputs ----

namespace {

// One input of the entry-tax page, in tab order: where it goes (0 the page,
// 1 to 3 the inner pages, 4 the rates panel), its caption on the left at
// `xRotulo` (a check box's own), the member and place; a list's items are
// fixed or the CST table `cst` names.
struct ControleEntrada {
    int pai;
    const char* rotulo;
    int xRotulo;
    std::variant<TComboBox* ControlesEntrada::*, TEdit* ControlesEntrada::*, TCurrencyEdit* ControlesEntrada::*,
                 ui::CheckBox* ControlesEntrada::*, ui::Panel* ControlesEntrada::*>
        membro;
    const char* nome;
    int x, y, w = 0, h = 22;
    const std::vector<std::string>* itens = nullptr;
    const char* cst = nullptr;
};
using C = ControlesEntrada;
const std::vector<std::string> kSemItens;
const ControleEntrada kControlesEntrada[] = {
    {0, "Origem :", 10, &C::EntOrigem, "EntOrigem", 130, 8, 300, 22, &kOrigemEntrada},
    {0, "CST IPI :", 10, &C::EntCstIpi, "EntCstIpi", 130, 36, 300, 22, &kCstIpiEntrada},
    {1, "Cód. Grupo ICMS :", 10, &C::EntIcmsDentro, "EntIcmsDentro", 130, 10, 60},
    {1, nullptr, 0, &C::EntNomeIcmsDentro, "EntNomeIcmsDentro", 196, 10, 300},
    {1, "CST ICMS :", 10, &C::EntCstDentro, "EntCstDentro", 130, 40, 500, 22, &kCstIcms},
    {1, "ST", 0, &C::EntST, "EntST", 130, 70, 60, 20},
    {1, "Redução ICMS :", 10, &C::EntReduDentro, "EntReduDentro", 130, 98, 90},
    {1, "Agreg.:", 240, &C::EntAgregDentro, "EntAgregDentro", 300, 98, 90},
    {1, "IPI :", 10, &C::EntIpiDentro, "EntIpiDentro", 130, 128, 90},
    {1, "CFOP Dentro do estado :", 10, &C::EntCfopDentro, "EntCfopDentro", 160, 158, 470, 22, &kSemItens},
    {2, "Cód. Grupo ICMS :", 10, &C::EntIcmsFora, "EntIcmsFora", 130, 10, 60},
    {2, nullptr, 0, &C::EntNomeIcmsFora, "EntNomeIcmsFora", 196, 10, 300},
    {2, "CST ICMS :", 10, &C::EntCstFora, "EntCstFora", 130, 40, 500, 22, &kCstIcms},
    {2, "Redução ICMS :", 10, &C::EntReduFora, "EntReduFora", 130, 70, 90},
    {2, "IPI :", 10, &C::EntIpiFora, "EntIpiFora", 130, 100, 90},
    {2, "CFOP Fora do estado :", 10, &C::EntCfopFora, "EntCfopFora", 160, 130, 470, 22, &kSemItens},
    {3, "CST PIS :", 10, &C::EntCstPis, "EntCstPis", 130, 10, 540, 22, nullptr, "PIS"},
    {3, "CST COFINS :", 10, &C::EntCstCofins, "EntCstCofins", 130, 40, 540, 22, nullptr, "COFINS"},
    {3, "Isento Pis/Cofins", 0, &C::EntIsento, "EntIsento", 130, 70, 200, 20},
    {3, nullptr, 0, &C::EntPainelTaxas, "EntPainelTaxas", 10, 96, 660, 120},
    {4, "PIS :", 10, &C::EntPis, "EntPis", 100, 8, 90},
    {4, "COFINS :", 210, &C::EntCofins, "EntCofins", 300, 8, 90},
    {4, "IR :", 10, &C::EntIr, "EntIr", 100, 38, 90},
    {4, "Cont. Social :", 210, &C::EntContSocial, "EntContSocial", 300, 38, 90},
    {4, "Outras", 10, &C::EntOutras, "EntOutras", 100, 68, 90}};

}  // namespace

void ControlesEntrada::Cria(ui::Component* dono, ui::Control* pai, platform::db::Database& db,
                            std::function<ui::Form*()> consultaGrupo) {
    std::vector<ui::Control*> pais{pai};
    for (const auto& c : kControlesEntrada) {
        // The inner pages come after the inputs above them.
        if (c.pai == 1 && pais.size() == 1) {
            EntPaginas = common::Cria<ui::PageControl>(dono, pai, "EntPaginas", 10, 66, 700, 300);
            for (const char* t : {" Dentro do Estado ", "Fora do Estado ", "Pis/Cofins"}) {
                auto* pagina = new ui::TabSheet(*EntPaginas);
                pagina->SetCaption(t);
                pais.push_back(pagina);
            }
        }
        ui::Control* p = pais[static_cast<std::size_t>(c.pai)];
        std::visit(
            [&](auto membro) {
                using Tipo = std::remove_pointer_t<std::remove_reference_t<decltype(this->*membro)>>;
                if constexpr (!std::is_same_v<Tipo, ui::CheckBox>) {
                    if (c.rotulo) common::CriaRotulo(dono, p, c.rotulo, c.xRotulo, c.y + 3, 120);
                }
                auto* ctl = common::Cria<Tipo>(dono, p, c.nome, c.x, c.y, c.w, c.h);
                this->*membro = ctl;
                if constexpr (std::is_same_v<Tipo, TComboBox>) {
                    ctl->SetStyle(ui::ComboStyle::DropDownList);
                    for (const auto& i : c.cst ? ItensCST(db, c.cst) : *c.itens) ctl->Items().Add(i);
                } else if constexpr (std::is_same_v<Tipo, TEdit>) {
                    ctl->SetReadOnly(!c.rotulo);
                } else if constexpr (std::is_same_v<Tipo, TCurrencyEdit>) {
                    ctl->SetDecimalPlaces(2);
                } else if constexpr (std::is_same_v<Tipo, ui::CheckBox>) {
                    ctl->SetCaption(c.rotulo);
                } else {
                    pais.push_back(ctl);
                }
            },
            c.membro);
    }
    EntST->OnClick = [this](ui::Component&) { Regras(); };
    EntIsento->OnClick = [this](ui::Component&) { Regras(); };
    // The group's name follows the code, "Grupo não Encontrado" when it names none; no message.
    auto grupoIcms = [&db, &consultaGrupo](TEdit* codigo, TEdit* nome, int tag) {
        common::DefinicaoCampoCodigo d;
        if (consultaGrupo) {
            d.consulta = "FrmConsGRP";
            d.tag = tag;
            // The button stays enabled with the register's inputs shut: it opens nothing then.
            d.criaConsulta = [consultaGrupo, codigo]() -> ui::Form* {
                return codigo->Enabled() ? consultaGrupo() : nullptr;
            };
        }
        d.busca = [&db](const std::string& c) {
            return std::optional<common::CodigoAchado>(common::CodigoAchado{"", NomeGrupoIcms(db, c)});
        };
        d.soDigitos = false;
        d.voltaFoco = false;
        d.aoLimpar = [&db, nome] { nome->SetText(NomeGrupoIcms(db, "")); };
        return d;
    };
    const auto botao = [&](TEdit* nome, const char* nomeBotao) -> ui::Button* {
        if (!consultaGrupo) return nullptr;
        nome->SetBounds(nome->Left(), nome->Top(), nome->Width() - 26, nome->Height());
        auto* b = common::Cria<ui::Button>(dono, nome->Parent(), nomeBotao, nome->Left() + nome->Width() + 2,
                                           nome->Top(), 24, nome->Height());
        b->SetCaption("...");
        b->SetHint("Consultar Grupo de ICMS");
        return b;
    };
    EntBtnConsIcmsDentro = botao(EntNomeIcmsDentro, "BtnConsIcmsDentro");
    EntBtnConsIcmsFora = botao(EntNomeIcmsFora, "BtnConsIcmsFora");
    EntCampoIcmsDentro = std::make_unique<common::CampoCodigo>(*EntIcmsDentro, *EntNomeIcmsDentro,
                                                              grupoIcms(EntIcmsDentro, EntNomeIcmsDentro, 22), EntBtnConsIcmsDentro);
    EntCampoIcmsFora = std::make_unique<common::CampoCodigo>(*EntIcmsFora, *EntNomeIcmsFora,
                                                            grupoIcms(EntIcmsFora, EntNomeIcmsFora, 23), EntBtnConsIcmsFora);
}

void ControlesEntrada::CarregaCfops(platform::db::Database& db) {
    const auto cfops = CfopsEntrada(db);
    for (auto* c : {EntCfopDentro, EntCfopFora}) {
        c->Items().Clear();
        for (const auto& i : cfops) c->Items().Add(i.first);
    }
}

void ControlesEntrada::Regras() {
    EntAgregDentro->SetEnabled(EntST->Checked());
    if (!EntST->Checked()) EntAgregDentro->SetValue(0);
    EntPainelTaxas->SetVisible(!EntIsento->Checked());
}

namespace {

// The entry-tax row's columns and the inputs that show them, in the order they are set.
struct ListaEntrada {
    common::TComboBox* ControlesEntrada::*combo;
    const char* coluna;
    int largura;  // of the code at the start of the item
};
const ListaEntrada kListasEntrada[] = {
    {&ControlesEntrada::EntOrigem, "ORIGEM", 1},          {&ControlesEntrada::EntCstIpi, "CST_IPI", 2},
    {&ControlesEntrada::EntCstDentro, "CST_DENTRO", 2},   {&ControlesEntrada::EntCstFora, "CST_FORA", 2},
    {&ControlesEntrada::EntCstPis, "CST_PIS", 2},         {&ControlesEntrada::EntCstCofins, "CST_COFINS", 2},
    {&ControlesEntrada::EntCfopDentro, "COD_CFOP_DENTRO", 4}, {&ControlesEntrada::EntCfopFora, "COD_CFOP_FORA", 4}};

struct TextoEntrada {
    common::TEdit* ControlesEntrada::*edit;
    const char* coluna;
};
const TextoEntrada kTextosEntrada[] = {{&ControlesEntrada::EntIcmsDentro, "ICMS_DENTRO"},
                                       {&ControlesEntrada::EntIcmsFora, "ICMS_FORA"}};

struct MarcaEntrada {
    ui::CheckBox* ControlesEntrada::*marca;
    const char* coluna;
};
const MarcaEntrada kMarcasEntrada[] = {{&ControlesEntrada::EntST, "TEM_SUBSTITUICAO"},
                                       {&ControlesEntrada::EntIsento, "ISENTO_PIS_COFINS"}};

struct ValorEntrada {
    common::TCurrencyEdit* ControlesEntrada::*valor;
    const char* coluna;
};
const ValorEntrada kValoresEntrada[] = {
    {&ControlesEntrada::EntReduDentro, "REDU_ICMS_DENTRO"}, {&ControlesEntrada::EntAgregDentro, "AGREG_DENTRO"},
    {&ControlesEntrada::EntIpiDentro, "IPI_DENTRO"},        {&ControlesEntrada::EntReduFora, "REDU_ICMS_FORA"},
    {&ControlesEntrada::EntIpiFora, "IPI_FORA"},            {&ControlesEntrada::EntPis, "PIS"},
    {&ControlesEntrada::EntCofins, "COFINS"},               {&ControlesEntrada::EntIr, "IR"},
    {&ControlesEntrada::EntContSocial, "CONT_SOCIAL"},      {&ControlesEntrada::EntOutras, "OUTRAS"}};

}  // namespace

void ControlesEntrada::Mostra(TributacaoEntrada& t, platform::db::Database& db) {
    auto& l = t.linha;
    for (const auto& c : kListasEntrada) PosicionaPorCodigo(*(this->*c.combo), l[c.coluna], c.largura);
    for (const auto& c : kTextosEntrada) (this->*c.edit)->SetText(Trim(l[c.coluna]));
    for (const auto& c : kMarcasEntrada) (this->*c.marca)->SetChecked(Trim(l[c.coluna]) == "S");
    for (const auto& c : kValoresEntrada)
        (this->*c.valor)->SetValue(platform::sys::StrToFloatDef(Trim(l[c.coluna]), 0));
    EntAgregDentro->SetEnabled(EntST->Checked());
    EntPainelTaxas->SetVisible(!EntIsento->Checked());
    EntNomeIcmsDentro->SetText(NomeGrupoIcms(db, EntIcmsDentro->Text()));
    EntNomeIcmsFora->SetText(NomeGrupoIcms(db, EntIcmsFora->Text()));
}

void ControlesEntrada::Le(TributacaoEntrada& t) const {
    auto& l = t.linha;
    for (const auto& c : kListasEntrada) l[c.coluna] = Trim(CodigoItem(*(this->*c.combo), c.largura));
    for (const auto& c : kTextosEntrada) l[c.coluna] = Trim((this->*c.edit)->Text());
    for (const auto& c : kMarcasEntrada) l[c.coluna] = (this->*c.marca)->Checked() ? "S" : "N";
    // The added value counts only with "ST".
    for (const auto& c : kValoresEntrada) {
        const bool semValor = c.valor == &ControlesEntrada::EntAgregDentro && !EntST->Checked();
        l[c.coluna] = Num(semValor ? 0 : (this->*c.valor)->Value());
    }
}

void ControlesEntrada::AoMudarCfop(bool fora, TributacaoEntrada& t, platform::db::Database& db) {
    const std::string cod = Trim(CodigoItem(fora ? *EntCfopFora : *EntCfopDentro, 4));
    if (cod.empty() || !t.Aberta()) return;
    if (!common::MensagemDialogo("Pegar Tributações do CFOP?", "Cadastro Produto", "PERGUNTA")) return;
    Le(t);
    try {
        if (t.CopiaCfop(platform::sys::StrToInt(cod), fora)) Mostra(t, db);
    } catch (const std::exception& e) {
        RegistraErro(std::string("Tributações do CFOP: ") + e.what());
    }
}

// ---- the product register ----

ui::Label* TFrmCadProduto::Rotulo(ui::Control* pai, const std::string& texto, int x, int y, int w) {
    auto* l = Cria<ui::Label>(this, pai, "", x, y + 3, w, 16);
    l->SetCaption(texto);
    return l;
}

TEdit* TFrmCadProduto::Edit(ui::Control* pai, const std::string& coluna, const std::string& nome,
                            const std::string& rotulo, int x, int y, int w, int maximo, bool digitos) {
    if (!rotulo.empty()) Rotulo(pai, rotulo, x, y - 18, w + 60);
    auto* e = Cria<TEdit>(this, pai, nome, x, y, w);
    if (maximo) e->SetMaxLength(maximo);
    if (digitos) SoDigitos(*e);
    if (!coluna.empty()) TFrmCadastroTabela::Liga(coluna, e);
    return e;
}

TEdit* TFrmCadProduto::Nome(ui::Control* pai, const std::string& nome, int x, int y, int w) {
    auto* e = Cria<TEdit>(this, pai, nome, x, y, w);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    return e;
}

TCurrencyEdit* TFrmCadProduto::Valor(ui::Control* pai, const std::string& coluna, const std::string& nome,
                                     const std::string& rotulo, int x, int y, int decimais) {
    Rotulo(pai, rotulo, x, y - 18, 98);
    auto* e = Cria<TCurrencyEdit>(this, pai, nome, x, y, 90);
    e->SetDecimalPlaces(decimais);
    if (!coluna.empty()) TFrmCadastroTabela::Liga(coluna, e);
    return e;
}

ui::CheckBox* TFrmCadProduto::Marca(ui::Control* pai, const std::string& coluna, const std::string& nome,
                                    const std::string& rotulo, int x, int y, int w) {
    auto* c = Cria<ui::CheckBox>(this, pai, nome, x, y, w, 20);
    c->SetCaption(rotulo);
    if (!coluna.empty()) TFrmCadastroTabela::Liga(coluna, c);
    return c;
}

TComboBox* TFrmCadProduto::Lista(ui::Control* pai, const std::string& coluna, const std::string& nome,
                                 const std::string& rotulo, const std::vector<std::string>& itens, int x, int y, int w) {
    if (!rotulo.empty()) Rotulo(pai, rotulo, x, y - 18, w);
    auto* c = Cria<TComboBox>(this, pai, nome, x, y, w);
    c->SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& i : itens) c->Items().Add(i);
    if (!coluna.empty()) TFrmCadastroTabela::Liga(coluna, c);
    return c;
}

namespace {

using T = TFrmCadProduto;
using D = TFrmCadProduto::DescricaoControle;

const D kProduto[] = {
    {&T::EdtCodBarra, "CODIGO_BARRA_PRO", "EdtCodBarra", "Cód.Barras", 10, 24, 130, 14},
    {&T::EdtRef, "REFERENCIA_PRO", "EdtRef", "Referência", 150, 24, 130, 30},
    {&T::EdtLoc, "LOCALIZACAO_PRO", "EdtLoc", "Localização", 290, 24, 130, 20},
    {&T::ComboTipo, "", "ComboTipo", "Tipo Produto", 430, 24, 220},
    {&T::EdtNome, "NOME_PRO", "EdtNome", "Produto", 10, 68, 500, 80},
    {&T::EdtDescCupom, "DESC_CUPOM", "EdtDescCupom", "Desc. Cupom", 10, 112, 500, 80},
    {&T::cod_lab, "COD_LAB", "cod_lab", "Fabricante", 10, 156, 60, 0, true, &T::EdtNomeLab, "EdtNomeLab", 200},
    {&T::Cod_sec, "COD_SEC", "Cod_sec", "Seção", 290, 156, 60, 0, true, &T::EdtNomeSec, "EdtNomeSec", 200},
    {&T::EdtCodGrupo, "COD_GRUPO", "EdtCodGrupo", "Grupo", 10, 200, 60, 0, true, &T::EdtNomeGrupo, "EdtNomeGrupo", 200},
    {&T::EdtCodSubGrupo, "SUB_GRUPO", "EdtCodSubGrupo", "SubGrupo", 290, 200, 60, 0, true, &T::EdtNomeSubGrupo,
     "EdtNomeSubGrupo", 200},
    {&T::EdtCodUndEntrada, "CODIGO_UNIDADE_ENTRADA", "EdtCodUndEntrada", "Und.Entrada", 10, 244, 60, 0, true,
     &T::EdtNomeUndEntrada, "EdtNomeUndEntrada", 120},
    {&T::EdtCodUndSaida, "CODIGO_UNIDADE_SAIDA", "EdtCodUndSaida", "Und.Saída", 210, 244, 60, 0, true,
     &T::EdtNomeUndSaida, "EdtNomeUndSaida", 120},
    {&T::EdtQuantEnt, "QUANT_UNIDADE_ENTRADA", "EdtQuantEnt", "Qtde Entrada", 410, 244, 0, 2},
    {&T::edtFator, "FATOR_CONVERSAO", "edtFator", "Fator Conversão", 510, 244, 0, 3},
    {&T::EdtCodSetorEstoque, "CODIGO_SETOR_ESTOQUE", "EdtCodSetorEstoque", "Setor", 610, 244, 50, 0, true,
     &T::EdtNomeSetorEstoque, "EdtNomeSetorEstoque", 130},
    {&T::edtCusto, "PRECO_CUSTO", "edtCusto", "Custo Final", 10, 288, 0, 2},
    {&T::edtPercMargem, "PERC_MARGEM_BRUTA", "edtPercMargem", "Margem Bruta %", 110, 288, 0, 2},
    {&T::EdtValor, "VALOR_PRO", "EdtValor", "Preço Varejo", 210, 288, 0, 2},
    {&T::EdtVarejoPrazo, "PRECO_PRAZO_PRO", "EdtVarejoPrazo", "Varejo a Prazo", 310, 288, 0, 2},
    {&T::edtPrecoAtacado, "VALOR_ATACADO", "edtPrecoAtacado", "Preço Atacado", 410, 288, 0, 2},
    {&T::EdtPromocao, "PROMOCAO_PRO", "EdtPromocao", "Promoção Varejo", 510, 288, 0, 2},
    {&T::EdtMargem, "MARGEM_LUCRO_PRO", "EdtMargem", "Margem Lucro (%)", 610, 288, 0, 2},
    {&T::EdtComissao, "COMISSAO_PRO", "EdtComissao", "Comissao(%)", 10, 332, 0, 2},
    {&T::EdtEstMin, "ESTOQUE_MINIMO_PRO", "EdtEstMin", "Estoque Mínimo", 110, 332, 0, 2}};
// After the expiry date.
const D kProdutoFim[] = {
    {&T::edtTamanho, "TAMANHO", "edtTamanho", "Tamanho ", 310, 332, 90, 30},
    {&T::edtCor, "COR", "edtCor", "Cor", 410, 332, 180, 30},
    {&T::ComboTipoProducao, "", "ComboTipoProducao", "Tipo Produção", 600, 332, 190},
    {&T::CheckControlaEstoque, "CONTROLA_ESTOQUE_PRO", "CheckControlaEstoque", "Controla Estoque", 10, 366, 220},
    {&T::CheckAtivo, "ATIVO_PRO", "CheckAtivo", "Ativo", 240, 366, 220},
    {&T::CheckComplemento, "COMPLEMENTO_PRO", "CheckComplemento", "Complemento na Descrição", 470, 366, 220},
    {&T::CheckTabela, "SAIR_TABELA_PRECO", "CheckTabela", "Imprimir na Tabela de Preço", 10, 390, 220},
    {&T::checknpdv, "NAOENVIARPDV", "checknpdv", "Não enviar para o PDV", 240, 390, 220},
    {&T::chkAndroid, "ANDROID_VISUALIZA", "chkAndroid", "Visualiza no Android ", 470, 390, 220}};
const D kRestaurante[] = {
    {&T::chkVendaFrac, "NAO_PERMITE_FRAC", "chkVendaFrac", "Não permite venda Fracionada", 10, 20, 230},
    {&T::chkComisaoGarcon, "NAO_COBRAR_GARCON", "chkComisaoGarcon", "Não cobrar comissão garçon", 250, 20, 230},
    {&T::chkBaixaComposicao, "COMPOSICAO_VENDA", "chkBaixaComposicao", "Baixar composição do produto na venda", 490, 20,
     280}};
const D kLucroReal[] = {
    {&T::EdtAliqPis, "ALIQUOTA_PIS", "EdtAliqPis", "Pis (%)", 10, 40, 0, 2},
    {&T::EdtAliqCofins, "ALIQUOTA_COFINS", "EdtAliqCofins", "Cofins (%)", 110, 40, 0, 2},
    {&T::EdtAliqIR, "ALIQUOTA_IR", "EdtAliqIR", "IR (%)", 210, 40, 0, 2},
    {&T::EdtAliqCSLL, "ALIQUOTA_CSLL", "EdtAliqCSLL", "C.Social (%)", 310, 40, 0, 2},
    {&T::EdtAliqOutras, "ALIQUOTA_OUTRAS", "EdtAliqOutras", "Outras Desp.(%)", 410, 40, 0, 2},
    {&T::CheckPisCofins, "ISENTO_PIS_COFINS_PRO", "CheckPisCofins", "Isento Pis/Cofins", 10, 70, 220}};
const D kFiscalFim[] = {{&T::EdtNCM, "COD_NCM", "EdtNCM", "Cod.NCM", 576, 386, 90, 8, true},
                        {&T::edtCEST, "CEST", "edtCEST", "CEST [F2]", 680, 386, 90, 8},
                        {&T::edtAliqIBPTNac, "ALIQ_IBPT_NAC", "edtAliqIBPTNac", "Aliq. IBPT (%)", 576, 430, 90, 8}};
const D kBalanca[] = {
    {&T::cod_set, "COD_SETOR", "cod_set", "Cod.Setor(*)", 220, 24, 50, 0, true, &T::EdtNomeSetor, "EdtNomeSetor", 180},
    {&T::EdtTecla, "TECLA_ATALHO_PRO", "EdtTecla", "Tecla de Atalho", 464, 24, 60, 0, true},
    {&T::EdtCodReceita, "INDICE_RECEITA_PRO", "EdtCodReceita", "Índice da Receita", 534, 24, 60, 0, true},
    {&T::EdtDiasValidade, "DIAS_VALIDADE_PRO", "EdtDiasValidade", "Validade(Dias)", 634, 24, 60, 0, true}};

}  // namespace

namespace {

// The product row is saved by its rules (the checks, the questions, the bar
// code, the next code); the register's cycle hands them the form's texts and
// keeps what they wrote back.
class RegistroProduto : public common::RegistroCadastro {
public:
    RegistroProduto(platform::db::Database& db, int codEmp)
        : RegistroCadastro(db, {"PRODUTO", "COD_PRO", {}, kAcessoProduto, {}, {}, "Erro ao Gravar o Produto"}),
          gravacao_(db, codEmp) {}

    common::Resultado Gravar(bool inserindo, const common::Valores& v, const std::vector<int>&,
                             std::optional<int>) override {
        if (!Pode(inserindo ? "I" : "A")) {
            ultimo = Recusado();
            return *ultimo;
        }
        valores = v;
        ultimo = gravacao_.Gravar(inserindo, valores, [](const std::string& texto) {
            return common::MensagemDialogo(texto, "Cadastro de Produto", "PERGUNTA");
        });
        auto r = *ultimo;
        // A question answered No told the user already.
        if (!r.ok && r.mensagem.empty()) r.avisado = true;
        return r;
    }

    // The last save's texts, with the code, bar code and stock product written.
    common::Valores valores;
    std::optional<common::Resultado> ultimo;

private:
    GravacaoProduto gravacao_;
};

}  // namespace

template <std::size_t N>
void TFrmCadProduto::CriaControles(ui::Control* pai, const DescricaoControle (&controles)[N]) {
    for (const auto& c : controles) {
        std::visit(
            [&](auto membro) {
                using Tipo = std::remove_pointer_t<std::remove_reference_t<decltype(this->*membro)>>;
                auto& m = this->*membro;
                if constexpr (std::is_same_v<Tipo, TEdit>)
                    m = Edit(pai, c.coluna, c.nome, c.rotulo, c.x, c.y, c.w, c.extra, c.digitos);
                else if constexpr (std::is_same_v<Tipo, TCurrencyEdit>)
                    m = Valor(pai, c.coluna, c.nome, c.rotulo, c.x, c.y, c.extra);
                else if constexpr (std::is_same_v<Tipo, ui::CheckBox>)
                    m = Marca(pai, c.coluna, c.nome, c.rotulo, c.x, c.y, c.w);
                else
                    m = Lista(pai, c.coluna, c.nome, c.rotulo, {}, c.x, c.y, c.w);
            },
            c.membro);
        if (c.nomeAoLado) this->*c.nomeAoLado = Nome(pai, c.nomeDoNome, c.x + c.w + 4, c.y, c.wNome);
    }
}

TFrmCadProduto::TFrmCadProduto(ui::Component* owner, platform::db::Database& db, int codEmp, int tipoEmp)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroProduto>(db, codEmp), "cod_pro"),
      db_(db),
      codEmp_(codEmp),
      tipoEmp_(tipoEmp),
      entrada_(db, codEmp) {
    SetName("FrmCadProduto");
    SetCaption("Cadastro de Produto");
    SetClientSize(820, 700);
    IBPT.URLDownload = EnderecoTabelaIBPT();
    btnNovoEdit = new ui::ToolButton(*ToolBar1);
    btnNovoEdit->SetName("btnNovoEdit");
    btnNovoEdit->SetCaption("Replicar");
    btnNovoEdit->OnClick = [this](ui::Component&) { btnNovoEditClick(); };

    rotuloCodigo->SetBounds(10, 11, 60, 16);
    cod_pro->SetBounds(70, 8, 80, 22);
    PC = Cria<ui::PageControl>(this, Panel1, "PC", 6, 38, 808, 560);
    const char* paginas[] = {"Produto", "Fiscal", "Balança", "Foto", "Ultima Compra/Venda", "Observações",
                             "Fiscal - Entrada", "Estoque", "Restaurante"};
    std::vector<ui::TabSheet*> pg;
    for (const char* t : paginas) {
        auto* s = new ui::TabSheet(*PC);
        s->SetCaption(t);
        pg.push_back(s);
    }

    // page "Produto"
    auto* p0 = pg[pgProduto];
    CriaControles(p0, kProduto);
    Rotulo(p0, "Validade", 210, 314);
    EdtDataValidade = Cria<common::TMaskEdit>(this, p0, "EdtDataValidade", 210, 332, 90);
    EdtDataValidade->SetEditMask("!99/99/0000;1;_");
    TFrmCadastroTabela::Liga("DATA_VALIDADE", EdtDataValidade);
    CriaControles(p0, kProdutoFim);
    GrupoRestaurante = Cria<ui::GroupBox>(this, p0, "GrupoRestaurante", 10, 414, 780, 50);
    GrupoRestaurante->SetCaption("Restaurante");
    CriaControles(GrupoRestaurante, kRestaurante);
    for (auto* e : {EdtCodBarra, EdtRef, EdtLoc, EdtNome, EdtDescCupom, edtTamanho, edtCor})
        e->SetCharCase(ui::CharCase::UpperCase);

    // page "Fiscal"
    auto* p1 = pg[pgFiscal];
    auto* est = Cria<ui::GroupBox>(this, p1, "GrupoEstado", 6, 4, 790, 132);
    est->SetCaption("Vendas no Estado");
    auto* fora = Cria<ui::GroupBox>(this, p1, "GrupoFora", 6, 140, 790, 110);
    fora->SetCaption("Vendas Fora do Estado");
    auto linha = [&](ui::Control* g, int y, const char* sufixo, const char* sufixoCfop, TEdit*& icms, TEdit*& nomeIcms, TEdit*& cst, TEdit*& cfop,
                     TEdit*& nomeCfop, TCurrencyEdit*& ipi, TCurrencyEdit*& red, const char* colIcms, const char* colCst,
                     const char* colCfop, const char* colIpi, const char* colRed, bool cabecalho) {
        const std::string s = sufixo;
        icms = Edit(g, colIcms, "EdtICMS" + s, cabecalho ? "ICMS" : "", 10, y, 40, 0, true);
        nomeIcms = Nome(g, "EdtNomeICMS" + s, 54, y, 150);
        cst = Edit(g, colCst, "EdtCST" + s, cabecalho ? "CST" : "", 210, y, 40, 3, true);
        // The CFOP pair names the place before the buyer ("EstCont" beside "ContEst").
        const std::string sc = sufixoCfop;
        cfop = Edit(g, colCfop, "EdtCFOPV" + sc, cabecalho ? "CFOP" : "", 256, y, 50, 0, true);
        nomeCfop = Nome(g, "EdtNomeCFOPV" + sc, 310, y, 200);
        ipi = Valor(g, colIpi, "EdtIPI" + s, cabecalho ? "IPI(%)" : "", 516, y);
        red = Valor(g, colRed, "EdtBCR" + s, cabecalho ? "Red. ICMS(%)" : "", 612, y);
    };
    TEdit *cfopEstCont, *cfopEstCF, *cfopForaCont, *cfopForaCF;
    linha(est, 36, "ContEst", "EstCont", EdtICMSContEst, EdtNomeICMSContEST, EdtCSTContEst, cfopEstCont, EdtNomeCFOPVEstCont,
          EdtIPIContEst, EdtBCRContEst, "ICMS_CONT_EST", "CST_CONT_EST", "CFOP_VENDAS_CONT_EST", "IPI_CONT_EST",
          "RED_CONT_EST", true);
    linha(est, 64, "CFEst", "EstCF", EdtICMSCFEst, EdtNomeICMSCFEST, EdtCSTCFEst, cfopEstCF, EdtNomeCFOPVEstCF, EdtIPICFEst,
          EdtBCRCFEst, "ICMS_CF_EST", "CST_CF_EST", "CFOP_VENDAS_CF_EST", "IPI_CF_EST", "RED_CF_EST", false);
    linha(fora, 36, "ContFora", "ForaCont", EdtICMSContFora, EdtNomeICMSContFora, EdtCSTContFora, cfopForaCont, EdtNomeCFOPVForaCont,
          EdtIPIContFora, EdtBCRContFora, "ICMS_CONT_FORA", "CST_CONT_FORA", "CFOP_VENDAS_CONT_FORA", "IPI_CONT_FORA",
          "RED_CONT_FORA", true);
    linha(fora, 64, "CFFora", "ForaCF", EdtICMSCFFora, EdtNomeICMSCFFora, EdtCSTCFFora, cfopForaCF, EdtNomeCFOPVForaCF,
          EdtIPICFFora, EdtBCRCFFora, "ICMS_CF_FORA", "CST_CF_FORA", "CFOP_VENDAS_CF_FORA", "IPI_CF_FORA", "RED_CF_FORA",
          false);
    EdtCFOPVEstCont = cfopEstCont;
    EdtCFOPVEstCF = cfopEstCF;
    EdtCFOPVForaCont = cfopForaCont;
    EdtCFOPVForaCF = cfopForaCF;
    EdtNomeICMSContEST->SetName("EdtNomeICMSContEST");
    EdtNomeICMSCFEST->SetName("EdtNomeICMSCFEST");
    CheckSTContEst = Marca(est, "ST_CONT_EST", "CheckSTContEst", "ST", 10, 96, 50);
    EdtVrAgregContEst = Valor(est, "VR_AGREG_CONT_EST", "EdtVrAgregContEst", "MVA", 70, 104);
    edtcst_ipi = Lista(est, "", "edtcst_ipi", "CST IPI:", kCstIpiSaida, 210, 104, 300);
    edtFCP = Valor(est, "FCP", "edtFCP", "FCP Interno : ", 612, 104);
    auto* sn = Cria<ui::GroupBox>(this, p1, "GrupoSimples", 6, 254, 390, 110);
    sn->SetCaption("Tributação Simples Nacional");
    edtOrig = Lista(sn, "", "edtOrig", "Origem da mercadoria :", kOrigens, 10, 36, 370);
    edtCSOSN = Lista(sn, "", "edtCSOSN", "CSOSN", kCsosn, 10, 80, 370);
    GrupoPisCofins = Cria<ui::GroupBox>(this, p1, "GrupoPisCofins", 400, 254, 396, 110);
    GrupoPisCofins->SetCaption("PIS COFINS");
    CST_PIS = Lista(GrupoPisCofins, "", "CST_PIS", "CST PIS :", ItensCST(db_, "PIS"), 10, 36, 376);
    CST_COFINS = Lista(GrupoPisCofins, "", "CST_COFINS", "CST COFINS :", ItensCST(db_, "COFINS"), 10, 80, 376);
    GrupoLucroReal = Cria<ui::GroupBox>(this, p1, "GrupoLucroReal", 6, 368, 560, 100);
    GrupoLucroReal->SetCaption("Lucro Real");
    CriaControles(GrupoLucroReal, kLucroReal);
    CriaControles(p1, kFiscalFim);
    rgRegime = Cria<ui::GroupBox>(this, p1, "rgRegime", 6, 470, 790, 0);
    rgRegime->SetBounds(6, 470, 790, 0);
    rgRegime->SetCaption("Regime ");
    rgRegime->SetHeight(44);
    for (int i = 0; i < 4; ++i) {
        auto* r = Cria<ui::RadioButton>(this, rgRegime, "rgRegime" + std::to_string(i), 10 + i * 190, 18, 180, 20);
        r->SetCaption(kRegimes[i]);
        r->OnClick = [this, i](ui::Component&) { rgRegimeClick(i); };
        rgRegimeItens[static_cast<std::size_t>(i)] = r;
    }
    for (auto* e : {EdtCSTContEst, EdtCSTCFEst, EdtCSTContFora, EdtCSTCFFora}) e->SetMaxLength(3);

    // page "Balança"
    auto* p2 = pg[pgBalanca];
    ComboPeso = Lista(p2, "", "ComboPeso", "Produto Pesado", kPeso, 10, 24, 200);
    CriaControles(p2, kBalanca);
    auto* mapa = Cria<ui::GroupBox>(this, p2, "GrupoTeclas", 6, 56, 790, 410);
    mapa->SetCaption("Teclas da Balança");
    for (int i = 0; i < 192; ++i) {
        auto* e = Cria<TEdit>(this, mapa, "Edt_" + std::to_string(i + 1), 8 + (i % 16) * 48, 20 + (i / 16) * 32, 44);
        e->SetReadOnly(true);
        e->SetTabStop(false);
        Teclas[static_cast<std::size_t>(i)] = e;
    }

    // page "Foto"
    auto* p3 = pg[pgFoto];
    ImgFoto = Cria<ui::Image>(this, p3, "ImgFoto", 10, 10, 400, 400);
    ImgFoto->SetStretch(true);
    BtnBuscarFoto = CriaBotao(this, p3, "BtnBuscarFoto", "Buscar Foto", 430, 10, 110, 28);
    BtnLimpaFoto = CriaBotao(this, p3, "BtnLimpaFoto", "Limpa", 430, 44, 110, 28);
    BtnBuscarFoto->OnClick = [this](ui::Component&) { BuscaFoto(); };
    BtnLimpaFoto->OnClick = [this](ui::Component&) { LimpaFoto(); };

    // page "Observações"
    edtOBS = Cria<common::TMemo>(this, pg[pgObs], "edtOBS", 10, 10, 780, 440);
    TFrmCadastroTabela::Liga("OBS", edtOBS);

    // page "Fiscal - Entrada"
    Ent.Cria(this, pg[pgFiscalEntrada], db_, Janela(Janelas().consultaGrupoIcms, this, db_));
    comF2_.push_back(Ent.EntIcmsDentro);
    comF2_.push_back(Ent.EntIcmsFora);
    Ent.EntCfopDentro->OnChange = [this](ui::Component&) { EntCfopChange(false); };
    Ent.EntCfopFora->OnChange = [this](ui::Component&) { EntCfopChange(true); };

    // page "Estoque"
    EdtProdEstoque = Edit(pg[pgEstoque], "COD_PRODUTO_ESTOQUE", "EdtProdEstoque", "Produto Estoque", 10, 30, 70, 0, true);
    EdtNomeProdEstoque = Nome(pg[pgEstoque], "EdtNomeProdEstoque", 84, 30, 400);

    // page "Restaurante"
    ChkCopa = Marca(pg[pgRestaurante], "ALERTA_COPA", "ChkCopa", "Alertar No Modulo Copa", 10, 10);
    ChkCozinha = Marca(pg[pgRestaurante], "ALERTA_COZINHA", "ChkCozinha", "Alertar No Modulo Cozinha", 10, 36);
    Rotulo(pg[pgRestaurante], " Tempo de Preparo : ", 10, 66);
    edtTempoPreparo = Cria<common::TMaskEdit>(this, pg[pgRestaurante], "edtTempoPreparo", 130, 66, 80);
    edtTempoPreparo->SetEditMask("!90:00:00;1;_");
    TFrmCadastroTabela::Liga("TEMPO_PREPARO", edtTempoPreparo);

    // required fields, in the save's order
    for (auto* e : {EdtNome, EdtDescCupom, Cod_sec, cod_lab, EdtCodSetorEstoque, EdtCodUndEntrada, EdtCodUndSaida,
                    EdtICMSContEst, EdtICMSCFEst, EdtCFOPVEstCont, EdtCFOPVEstCF, EdtICMSContFora, EdtICMSCFFora,
                    EdtCFOPVForaCF, EdtCFOPVForaCont})
        e->SetObrigatorio(true);

    // product types and production types, before any value is put in
    try {
        for (const auto& t : ItensTipoProduto(db_)) ComboTipo->Items().Add(t);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar o tipo de produto");
    }
    ComboTipoProducao->Items().Add("PRÓPRIA");
    ComboTipoProducao->Items().Add("TERCEIROS");
    if (RestauranteHotel(db_, codEmp_)) ComboTipoProducao->Items().Add("QUARTO");

    // handlers
    EdtCodBarra->OnExit = [this](ui::Component&) { CodigoBarraExit(); };
    EdtNome->OnExit = [this](ui::Component&) { EdtNomeExit(); };
    // The name proposed stays selected, so what is typed replaces it.
    EdtDescCupom->OnEnter = [this](ui::Component&) {
        if (!Trim(EdtDescCupom->Text()).empty()) return;
        EdtDescCupom->SetText(EdtNome->Text());
        EdtDescCupom->SelectAll();
    };
    common::AoSair(this, {{EdtValor, &TFrmCadProduto::AoSairPreco}, {edtPercMargem, &TFrmCadProduto::AoSairMargem}});
    common::AoClicar(this, {{CheckSTContEst, &TFrmCadProduto::CheckSTClick},
                            {CheckPisCofins, &TFrmCadProduto::CheckPisCofinsClick}});
    ComboPeso->OnChange = [this](ui::Component&) { ComboPesoChange(); };
    EdtTecla->OnExit = [this](ui::Component&) { EdtTeclaExit(); };
    EdtCodReceita->OnExit = [this](ui::Component&) { EdtCodReceitaExit(); };
    EdtNCM->OnExit = [this](ui::Component&) { EdtNCMExit(); };
    EdtVrAgregContEst->OnExit = [this](ui::Component&) {
        if (CheckSTContEst->Checked() && EdtVrAgregContEst->Value() == 0)
            ui::ShowMessage("Parâmetro ST está marcado, é necessário digitar valor de MVA");
    };
    EdtDataValidade->OnExit = [this](ui::Component&) {
        const std::string t = SemMascara(*EdtDataValidade);
        platform::sys::TDateTime d;
        if (t.empty() || platform::sys::TryStrToDate(Trim(t), d)) return;
        // A year left incomplete is the mask's own refusal, which clears the
        // date; a whole date that does not exist is kept for correcting.
        const std::string ano = t.size() >= 10 ? platform::util::OnlyNumbers(t.substr(6)) : std::string();
        if (ano.size() != 4) {
            ui::ShowMessage("Data Inválida!");
            EdtDataValidade->SetText("");
        } else {
            ui::ShowMessage("Data inválida");
        }
        EdtDataValidade->SetFocus();
    };
    edtCEST->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_F2) return;
        k = 0;
        if (Trim(EdtNCM->Text()).empty()) return ui::ShowMessage("Preencha o NCM!");
        const std::string c = TfrmBuscaCest::BuscarCEST(db_, Trim(EdtNCM->Text()));
        if (!c.empty()) edtCEST->SetText(c);
    };
    // the code fields: looked up on leaving while a record is being edited
    const auto semEdicao = [this] { return !BtnGravar->Enabled() || ActiveControl() == nullptr; };
    for (auto* c : {&Liga(*cod_lab, *EdtNomeLab, "laboratorio", "cod_lab", "nome_lab", "Fabricante não Cadastrado",
                          [this] { return CriaTFrmConsLab(this, db_); }, "FrmConsLab", 1,
                          [this] { return new TFrmCadLab(this, db_); }),
                    &Liga(*Cod_sec, *EdtNomeSec, "secao", "cod_sec", "nome_sec", "Seção não Cadastrada",
                          [this] { return CriaTFrmConsSecao(this, db_); }, "FrmConsSecao", 1,
                          Janela(Janelas().cadastroSecao, this, db_)),
                    &Liga(*EdtCodSetorEstoque, *EdtNomeSetorEstoque, "SETORES_ESTOQUE", "CODIGO", "DESCRICAO",
                          "Setor de Estoque não Cadastrado", [this] { return CriaTFrmConsSetorEstoque(this, db_); },
                          "FrmConsSetorEstoque", 1),
                    &Liga(*EdtCodUndEntrada, *EdtNomeUndEntrada, "UNIDADE_MEDIDA", "CODIGO", "DESCRICAO",
                          "Unidade não Cadastrada", [this] { return CriaTFrmConsUnidadeMedida(this, db_); },
                          "FrmConsUnidadeMedida", 1),
                    &Liga(*EdtCodUndSaida, *EdtNomeUndSaida, "UNIDADE_MEDIDA", "CODIGO", "DESCRICAO",
                          "Unidade não Cadastrada", [this] { return CriaTFrmConsUnidadeMedida(this, db_); },
                          "FrmConsUnidadeMedida", 2)}) {
        c->Definicao().semVerificar = semEdicao;
        c->Definicao().vazioSemMensagem = false;
    }
    // "Consultar" and "Cadastrar" beside the code edits (the stock sector's and
    // the units' registers open only by their button).
    const auto botoes = [this](TEdit& codigo, TEdit& nome, std::function<ui::Form*()> cadastro,
                               const char* dica = "Consultar") {
        auto& campo = Campo(codigo);
        nome.SetBounds(nome.Left(), nome.Top(), nome.Width() - (cadastro ? 52 : 26), nome.Height());
        const auto botao = [this, &nome](const char* texto, const std::string& nomeBotao, const char* hint, int x) {
            auto* b = new ui::Button(this);
            b->SetName(nomeBotao + nome.Name());
            b->SetParent(nome.Parent());
            b->SetCaption(texto);
            b->SetHint(hint);
            b->SetBounds(x, nome.Top(), 24, nome.Height());
            return b;
        };
        auto* cons = botao("...", "BtnCons", dica, nome.Left() + nome.Width() + 2);
        cons->OnClick = [&campo](ui::Component&) { campo.AbreConsulta(); };
        ui::Button* cad = nullptr;
        if (cadastro) {
            cad = botao("+", "BtnCad", "Cadastrar", nome.Left() + nome.Width() + 28);
            cad->OnClick = [cadastro](ui::Component&) {
                std::unique_ptr<ui::Form> f(cadastro());
                if (!f) return;
                f->SetTag(0);
                f->ShowModal();
            };
        }
        campo.Definicao().semVerificar = [antes = campo.Definicao().semVerificar, cons, cad] {
            return cons->Focused() || (cad && cad->Focused()) || (antes && antes());
        };
        botoesCodigo_.push_back({&codigo, cons, cad});
    };
    botoes(*cod_lab, *EdtNomeLab, [this] { return new TFrmCadLab(this, db_); });
    botoes(*Cod_sec, *EdtNomeSec, Janela(Janelas().cadastroSecao, this, db_));
    botoes(*EdtCodSetorEstoque, *EdtNomeSetorEstoque, [this] { return new TFrmCadSetorEstoque(this, db_); });
    botoes(*EdtCodUndEntrada, *EdtNomeUndEntrada, [this] { return new TFrmCadUnidadeMedida(this, db_); });
    botoes(*EdtCodUndSaida, *EdtNomeUndSaida, [this] { return new TFrmCadUnidadeMedida(this, db_); });
    int tag = 6;
    for (auto [e, n] : {std::pair{EdtICMSContEst, EdtNomeICMSContEST}, {EdtICMSCFEst, EdtNomeICMSCFEST},
                        {EdtICMSContFora, EdtNomeICMSContFora}, {EdtICMSCFFora, EdtNomeICMSCFFora}}) {
        auto& campo = Liga(*e, *n, "grupo_icms", "cod_grp", "nome_grp", "Grupo de ICMS não Cadastrado",
                           Janela(Janelas().consultaGrupoIcms, this, db_), "FrmConsGRP", tag++);
        // An empty group keeps its name; the first one typed on a new product fills the other three.
        // Leaving goes through the field's own checks, so that two refused groups do not take
        // the focus from each other for ever.
        auto saindo = std::make_shared<bool>(false);
        e->OnExit = [this, e, saindo, base = e->OnExit](ui::Component& c) {
            if (verificandoNomes_ || Trim(e->Text()).empty() || !base) return;
            *saindo = true;
            struct Fim {
                bool& b;
                ~Fim() { b = false; }
            } fim{*saindo};
            base(c);
        };
        if (e == EdtICMSContEst)
            campo.Definicao().aoAchar = [this, e, saindo, antes = campo.Definicao().aoAchar](const common::CodigoAchado& a) {
                if (antes) antes(a);
                if (*saindo && inserindo)
                    for (auto* o : {EdtICMSCFEst, EdtICMSContFora, EdtICMSCFFora}) o->SetText(e->Text());
            };
        botoes(*e, *n, {}, "Consultar Grupo de ICMS");
    }
    const int tagsCfop[] = {3, 4, 8, 9};
    int i = 0;
    for (auto [e, n] : {std::pair{EdtCFOPVEstCont, EdtNomeCFOPVEstCont}, {EdtCFOPVEstCF, EdtNomeCFOPVEstCF},
                        {EdtCFOPVForaCont, EdtNomeCFOPVForaCont}, {EdtCFOPVForaCF, EdtNomeCFOPVForaCF}}) {
        auto& campo = Liga(*e, *n, "CFOP", "cod_cfo", "nome_cfo", "CFOP não Cadastrado",
                           Janela(Janelas().consultaCfop, this, db_), "FrmConsCFOP", tagsCfop[i++]);
        botoes(*e, *n, {}, "Consultar CFOP");
        campo.Definicao().semVerificar = [this, antes = campo.Definicao().semVerificar] {
            return verificandoNomes_ || (antes && antes());
        };
    }
    Liga(*EdtProdEstoque, *EdtNomeProdEstoque, "produto", "cod_pro", "nome_pro", "Produto não Cadastrado",
         [this] { return new TFrmConsProd(this, db_, codEmp_); }, "FrmConsProd", 29);
    Liga(*cod_set, *EdtNomeSetor, "setor_balanca", "cod_set", "nome_set", "Setor não Cadastrado",
         [this] { return scales::CriaTFrmConsSetor(this, db_); }, "FrmConsSetor", 2,
         [this] { return new scales::TFrmCadSetor(this, db_); }, EdtTecla)
        .Definicao()
        .vazioSemMensagem = false;
    cod_set->OnExit = [this](ui::Component&) { CodSetExit(); };
    // The group and subgroup of the typed section; leaving them checks the codes they need first.
    // F2 lists the typed section's groups (Tag 1), or the typed group's subgroups.
    const auto daSecao = [this](TEdit& codigo, TEdit& nome, const char* mensagem,
                                std::function<std::optional<std::string>(const std::string&)> busca,
                                bool sub) -> common::CampoCodigo& {
        common::DefinicaoCampoCodigo d;
        d.busca = [busca = std::move(busca)](const std::string& c) -> std::optional<common::CodigoAchado> {
            auto achado = busca(c);
            if (!achado) return std::nullopt;
            return common::CodigoAchado{"", Trim(*achado)};
        };
        d.mensagem = mensagem;
        d.limpaCodigo = true;
        d.consulta = sub ? "FrmConsSubGrupo" : "FrmConsGrupo";
        d.tag = 1;
        d.criaConsulta = [this, &codigo, sub]() -> ui::Form* {
            const auto& cria = sub ? Janelas().consultaSubGrupo : Janelas().consultaGrupo;
            const std::string sec = Trim(Cod_sec->Text()), grupo = Trim(EdtCodGrupo->Text());
            if (!cria || codigo.ReadOnly() || !codigo.Enabled() || sec.empty() || (sub && grupo.empty())) return nullptr;
            common::TFrmConsTabela* f = cria(this, db_);
            f->filtros["SEC"] = platform::db::Value(platform::sys::StrToIntDef(sec, 0));
            if (sub) f->filtros["GRUPO"] = platform::db::Value(platform::sys::StrToIntDef(grupo, 0));
            return f;
        };
        comF2_.push_back(&codigo);
        return *campos_.emplace_back(std::make_unique<common::CampoCodigo>(codigo, nome, d));
    };
    auto& campoGrupo = daSecao(*EdtCodGrupo, *EdtNomeGrupo, "Grupo não Cadastrado", [this](const std::string& c) {
        return NomeGrupoSecao(db_, platform::sys::StrToInt(Trim(Cod_sec->Text())), platform::sys::StrToInt(c));
    }, false);
    EdtCodGrupo->OnExit = [this, &campoGrupo](ui::Component&) {
        if (Trim(EdtCodGrupo->Text()).empty()) return EdtNomeGrupo->SetText("");
        if (Trim(Cod_sec->Text()).empty()) {
            EdtCodGrupo->SetText("");
            EdtNomeGrupo->SetText("");
            return Cod_sec->SetFocus();
        }
        campoGrupo.Verifica();
    };
    auto& campoSub = daSecao(*EdtCodSubGrupo, *EdtNomeSubGrupo, "Sub-Grupo não Cadastrado", [this](const std::string& c) {
        return NomeSubGrupoSecao(db_, platform::sys::StrToInt(Trim(Cod_sec->Text())),
                                 platform::sys::StrToInt(Trim(EdtCodGrupo->Text())), platform::sys::StrToInt(c));
    }, true);
    EdtCodSubGrupo->OnExit = [this, &campoSub](ui::Component&) {
        if (Trim(EdtCodSubGrupo->Text()).empty()) return EdtNomeSubGrupo->SetText("");
        if (Trim(Cod_sec->Text()).empty()) return Cod_sec->SetFocus();
        if (Trim(EdtCodGrupo->Text()).empty()) {
            EdtCodSubGrupo->SetText("");
            EdtNomeSubGrupo->SetText("");
            return EdtCodGrupo->SetFocus();
        }
        campoSub.Verifica();
    };
    ConsultaReceita([this] { return CriaTFrmConsReceitas(this, db_); }, [this] { return new TFrmCadReceitas(this, db_); });

    if (Janelas().historico) MostraUltimaCompraVenda = Janelas().historico(this, PaginaUltimaCompraVenda(), db_, codEmp_);
    // every successful save shows the product's specifications
    AposGravar = [this](TFrmCadProduto& f, int) {
        std::unique_ptr<TFrmDefProduto> d(new TFrmDefProduto(this, db_, codEmp_, f));
        d->ShowModal();
    };
    PC->OnChange = [this](ui::Component&) { PCChange(); };
    // The form sees keys first: F2 on an editable code field is that field's
    // lookup, elsewhere the register's own.
    comF2_.push_back(edtCEST);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        if (k == ui::VK_F2)
            for (auto* e : comF2_)
                if (ActiveControl() == e && e->Enabled() && !e->ReadOnly()) return;
        FormKeyDown(k, s);
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (trEntrada_ && trEntrada_->InTransaction()) trEntrada_->Commit();
    };
    focoNovo_ = EdtCodBarra;
    Criado();
    Botoes('C');
}

TFrmCadProduto::~TFrmCadProduto() {
    // the pages go with the base form, after this form's members
    PC->OnChange = {};
    Ent.EntCfopDentro->OnChange = {};
    Ent.EntCfopFora->OnChange = {};
    if (trEntrada_ && trEntrada_->InTransaction()) trEntrada_->Rollback();
}

void TFrmCadProduto::Erro(const std::string& texto) { RegistraErro(texto); }

common::CampoCodigo& TFrmCadProduto::Liga(TEdit& codigo, TEdit& nome, const char* tabela, const char* colCodigo,
                                          const char* colNome, const char* mensagem, std::function<ui::Form*()> cria,
                                          const std::string& nomeConsulta, int tag, std::function<ui::Form*()> cadastro,
                                          ui::Control* proximo) {
    common::DefinicaoCampoCodigo d;
    d.busca = [busca = common::BuscaNaTabela(db_, tabela, colCodigo, colNome)](const std::string& c) {
        auto a = busca(c);
        if (a) a->codigo.clear();  // the code stays as typed
        return a;
    };
    d.mensagem = mensagem;
    d.consulta = nomeConsulta;
    d.tag = tag;
    if (cria)
        d.criaConsulta = [&codigo, cria]() -> ui::Form* {
            if (codigo.ReadOnly() || !codigo.Enabled()) return nullptr;
            return cria();
        };
    if (cadastro)
        d.abreCadastro = [cadastro] {
            std::unique_ptr<ui::Form> f(cadastro());
            f->SetTag(0);
            f->ShowModal();
        };
    d.focoAposConsulta = proximo;
    if (cria) comF2_.push_back(&codigo);
    return *campos_.emplace_back(std::make_unique<common::CampoCodigo>(codigo, nome, std::move(d)));
}

common::CampoCodigo& TFrmCadProduto::Campo(const TEdit& codigo) {
    for (auto& c : campos_)
        if (&c->Codigo() == &codigo) return *c;
    throw std::logic_error("code field without its binding: " + codigo.Name());
}

std::string TFrmCadProduto::NomeDe(const TEdit& codigo) {
    const std::string c = Trim(codigo.Text());
    if (c.empty()) return "";
    auto& campo = Campo(codigo);
    try {
        const auto a = campo.Definicao().busca(c);
        return a ? a->nome : std::string();
    } catch (const std::exception&) {
        return "";  // a code the column cannot hold names nothing
    }
}

void TFrmCadProduto::ConsultaReceita(std::function<ui::Form*()> cria, std::function<ui::Form*()> cadastro) {
    comF2_.push_back(EdtCodReceita);
    EdtCodReceita->OnKeyDown = [this, cria, cadastro](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F3) {
            k = 0;
            std::unique_ptr<ui::Form> f(cadastro());
            f->SetTag(0);
            f->ShowModal();
            return;
        }
        if (k != ui::VK_F2) return;
        k = 0;
        if (EdtCodReceita->ReadOnly() || !EdtCodReceita->Enabled()) return;
        std::unique_ptr<ui::Form> f(cria());
        common::ReceptorTemporario r("FrmConsReceitas", 2, [this](const common::Escolha& e) { EdtCodReceita->SetText(e.codigo); });
        f->SetTag(2);
        f->ShowModal();
    };
}

// ---- values ----

common::Valores TFrmCadProduto::LeValores() const {
    common::Valores v;
    for (const auto& [coluna, controle] : Ligados()) {
        std::string t;
        if (auto* m = dynamic_cast<ui::MaskEdit*>(controle)) t = SemMascara(*m);
        else if (auto* ce = dynamic_cast<ui::CurrencyEdit*>(controle)) t = Num(ce->Value());
        else if (auto* e = dynamic_cast<ui::CustomEdit*>(controle)) t = e->Text();
        else if (auto* memo = dynamic_cast<ui::Memo*>(controle)) t = memo->Text();
        else if (auto* ck = dynamic_cast<ui::CheckBox*>(controle)) {
            const bool numero = coluna == "NAO_PERMITE_FRAC" || coluna == "NAO_COBRAR_GARCON" ||
                                coluna == "COMPOSICAO_VENDA" || coluna == "NAOENVIARPDV";
            t = numero ? (ck->Checked() ? "1" : "0") : (ck->Checked() ? "S" : "N");
        }
        v[coluna] = t;
    }
    v["COD_PRO"] = Trim(cod_pro->Text());
    v["CODIGO_TIPO"] = Trim(platform::util::Copy(ComboTipo->Text(), 2, 2));
    v["TIPO_PRODUCAO"] = platform::util::LeftStr(ComboTipoProducao->Text(), 1);
    v["ORIG"] = CodigoItem(*edtOrig, 1);
    v["CSOSN"] = CodigoItem(*edtCSOSN, 3);
    v["CST_PIS"] = CodigoItem(*CST_PIS, 2);
    v["CST_COFINS"] = CodigoItem(*CST_COFINS, 2);
    v["CST_IPI"] = CodigoItem(*edtcst_ipi, 2);
    const char* pesos[] = {"N", "P", "U"};
    v["PRODUTO_PESADO_PRO"] = ComboPeso->ItemIndex() >= 0 ? pesos[ComboPeso->ItemIndex()] : "N";
    v["REGIME"] = "";
    for (std::size_t i = 0; i < 4; ++i)
        if (rgRegimeItens[i]->Checked()) v["REGIME"] = platform::util::RemoveAccents(kRegimes[i]);
    v["CAMINHO_FOTO_PRO"] = caminhoFoto_;
    return v;
}

void TFrmCadProduto::Preenche(const common::Valores& v) {
    auto valor = [&](const std::string& c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : it->second;
    };
    carregando_ = true;
    cod_pro->SetText(Trim(valor("COD_PRO")));
    for (const auto& [coluna, controle] : Ligados()) {
        const std::string s = valor(coluna);
        if (auto* m = dynamic_cast<ui::MaskEdit*>(controle)) {
            m->SetText(s);
        } else if (auto* ce = dynamic_cast<ui::CurrencyEdit*>(controle)) {
            ce->SetValue(platform::sys::StrToFloatDef(Trim(s), 0));
        } else if (auto* e = dynamic_cast<ui::CustomEdit*>(controle)) {
            e->SetText(Trim(s));
        } else if (auto* memo = dynamic_cast<ui::Memo*>(controle)) {
            memo->SetText(s);
        } else if (auto* ck = dynamic_cast<ui::CheckBox*>(controle)) {
            ck->SetChecked(Trim(s) == "S" || Trim(s) == "1");
        }
    }
    // The code tables' names come with a row from the lookup (not with a replica of the screen).
    for (auto [nome, coluna] : {std::pair{EdtNomeLab, "NOME_LAB"}, {EdtNomeSec, "NOME_SEC"},
                                {EdtNomeGrupo, "DESCRICAO"}, {EdtNomeSubGrupo, "DESCRICAO1"},
                                {EdtNomeSetor, "NOME_SET"}, {EdtNomeUndEntrada, "UND_ENTRADA"},
                                {EdtNomeUndSaida, "UND_SAIDA"}, {EdtNomeSetorEstoque, "SETOR_ESTOQUE"}})
        if (v.count(coluna)) nome->SetText(Trim(valor(coluna)));
    const std::string tipo = Trim(valor("CODIGO_TIPO"));
    ComboTipo->SetItemIndex(-1);
    for (int i = 0; i < ComboTipo->Items().Count(); ++i)
        if (!tipo.empty() && platform::util::Copy(ComboTipo->Items()[i], 2, 2) ==
                                 platform::util::PadLeft(tipo, 2, '0'))
            ComboTipo->SetItemIndex(i);
    PosicionaPorCodigo(*ComboTipoProducao, valor("TIPO_PRODUCAO"), 1);
    PosicionaPorCodigo(*edtOrig, valor("ORIG"), 1);
    PosicionaPorCodigo(*edtCSOSN, valor("CSOSN"), 3);
    PosicionaCst(*CST_PIS, valor("CST_PIS"), "PIS");
    PosicionaCst(*CST_COFINS, valor("CST_COFINS"), "COFINS");
    PosicionaPorCodigo(*edtcst_ipi, valor("CST_IPI"), 2);
    const std::string peso = Trim(valor("PRODUTO_PESADO_PRO"));
    ComboPeso->SetItemIndex(peso == "P" ? 1 : peso == "U" ? 2 : 0);
    // A stored regime is shown without applying its presets.
    const bool f = bFiscal;
    bFiscal = false;
    for (std::size_t i = 0; i < 4; ++i)
        rgRegimeItens[i]->SetChecked(Trim(valor("REGIME")) == platform::util::RemoveAccents(kRegimes[i]));
    bFiscal = f;
    caminhoFoto_ = Trim(valor("CAMINHO_FOTO_PRO"));
    ImgFoto->Clear();
    if (!caminhoFoto_.empty()) {
        try {
            ImgFoto->LoadFromFile(platform::sys::MapWindowsPath(caminhoFoto_));
        } catch (const std::exception&) {
            // a photo missing on this station shows nothing
        }
    }
    carregando_ = false;
}

void TFrmCadProduto::PosicionaCst(TComboBox& c, const std::string& codigo, const std::string& tipo) {
    try {
        const std::string item = carregaCST(db_, Trim(codigo), tipo);
        c.SetItemIndex(item.empty() ? -1 : c.Items().IndexOf(item));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

// ---- states ----

void TFrmCadProduto::Botoes(char acao) {
    if (acao == 'N' || acao == 'A' || acao == 'G' || acao == 'C' || acao == 'E') TFrmCadastroTabela::Botoes(acao);
    if (acao == 'N' || acao == 'C' || acao == 'E') {
        caminhoFoto_.clear();
        ImgFoto->Clear();
        for (auto& r : rgRegimeItens) r->SetChecked(false);
    }
    if (acao == 'R') {  // "NN": replicate
        HabilitaCampos(true);
        BtnNovo->SetEnabled(false);
        BtnGravar->SetEnabled(true);
        BtnCancelar->SetEnabled(true);
        BtnAlterar->SetEnabled(false);
        BtnExcluir->SetEnabled(false);
        BtnConsultar->SetEnabled(false);
    }
    for (auto* e : Teclas) e->SetEnabled(true);
    btnNovoEdit->SetEnabled(acao == 'A');
    // Deleted: back on the first page, as the form opens.
    if (acao == 'E') PC->SetActivePageIndex(pgProduto);
}

void TFrmCadProduto::Padroes() {
    PC->SetActivePageIndex(pgProduto);
    edtTempoPreparo->SetText("00:00:00");
    CarregaPadroes();
    EdtNomeProdEstoque->SetText("");
    EdtQuantEnt->SetValue(1);
    MarcasDeNovo();
    // the five "Lucro Real" rates of the company
    try {
        if (const auto a = AliquotasLucroReal(db_, codEmp_)) {
            TCurrencyEdit* e[] = {EdtAliqPis, EdtAliqCofins, EdtAliqIR, EdtAliqCSLL, EdtAliqOutras};
            for (std::size_t i = 0; i < a->size(); ++i) e[i]->SetValue((*a)[i]);
        }
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar os dados das alíquotas do Lucro Real");
    }
    entrada_.Fecha();
}

void TFrmCadProduto::MarcasDeNovo() {
    CheckControlaEstoque->SetChecked(true);
    CheckAtivo->SetChecked(true);
    CheckComplemento->SetChecked(false);
    ComboPeso->SetItemIndex(0);
    ComboPesoChange();
    if (ComboTipo->Items().Count()) ComboTipo->SetItemIndex(0);
    ComboTipoProducao->SetItemIndex(1);
    CheckSTContEst->SetChecked(false);
    CheckSTClick();
    CheckTabela->SetChecked(true);
}

void TFrmCadProduto::CarregaPadroes() {
    for (auto [c, n] : {std::pair{cod_lab, EdtNomeLab}, {Cod_sec, EdtNomeSec}, {EdtCodUndEntrada, EdtNomeUndEntrada},
                        {EdtCodUndSaida, EdtNomeUndSaida}, {EdtCodSetorEstoque, EdtNomeSetorEstoque}}) {
        // Code 1 is offered only where it exists; an empty field asks the user.
        c->SetText("1");
        const std::string nome = NomeDe(*c);
        c->SetText(nome.empty() ? "" : "1");
        n->SetText(nome);
    }
    try {
        const auto p = LePadroesFiscais(db_, codEmp_);
        // Each preset fills the taxpayer's and the final consumer's field.
        for (auto [contribuinte, consumidor, valor] :
             {std::tuple{EdtICMSContEst, EdtICMSCFEst, &p.icmsDentro}, {EdtICMSContFora, EdtICMSCFFora, &p.icmsFora},
              {EdtCFOPVEstCont, EdtCFOPVEstCF, &p.cfopDentro}, {EdtCFOPVForaCont, EdtCFOPVForaCF, &p.cfopFora},
              {EdtCSTContEst, EdtCSTCFEst, &p.cstDentro}, {EdtCSTContFora, EdtCSTCFFora, &p.cstFora}}) {
            contribuinte->SetText(*valor);
            consumidor->SetText(*valor);
        }
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar os dados das alíquotas do Lucro Real");
    }
    PosicionaPorCodigo(*edtcst_ipi, "53", 2);
    edtOrig->SetItemIndex(0);
    PosicionaPorCodigo(*edtCSOSN, "102", 3);
    PosicionaCst(*CST_PIS, "07", "PIS");
    PosicionaCst(*CST_COFINS, "07", "COFINS");
    CheckPisCofins->SetChecked(true);
    CheckPisCofinsClick();
    NomesFiscais(false);
}

void TFrmCadProduto::NomesFiscais(bool avisa) {
    const bool antes = verificandoNomes_;
    verificandoNomes_ = avisa;
    struct Volta {
        bool& b;
        bool v;
        ~Volta() { b = v; }
    } volta{verificandoNomes_, antes};
    for (auto [e, n] : {std::pair{EdtICMSContEst, EdtNomeICMSContEST}, {EdtICMSCFEst, EdtNomeICMSCFEST},
                        {EdtICMSContFora, EdtNomeICMSContFora}, {EdtICMSCFFora, EdtNomeICMSCFFora},
                        {EdtCFOPVEstCont, EdtNomeCFOPVEstCont}, {EdtCFOPVEstCF, EdtNomeCFOPVEstCF},
                        {EdtCFOPVForaCont, EdtNomeCFOPVForaCont}, {EdtCFOPVForaCF, EdtNomeCFOPVForaCF}}) {
        if (avisa) Campo(*e).Verifica();
        else n->SetText(NomeDe(*e));
    }
}

void TFrmCadProduto::FormShow() {
    if (Tag() != 1) return TFrmCadastroTabela::FormShow();
    Botoes('G');
    NomesFiscais(false);
    if (!common::Acesso(kAcessoProduto, "A")) return common::MostraSemPermissao();
    Alteracao();
}

void TFrmCadProduto::Mostra(const common::Valores& v) {
    SetTag(1);
    LimpaCampos();
    Preenche(v);
    FormShow();
    SetTag(0);
}

void TFrmCadProduto::BtnNovoClick() { TFrmCadastroTabela::BtnNovoClick(); }

void TFrmCadProduto::btnNovoEditClick() {
    if (!common::Acesso(kAcessoProduto, "I")) return common::MostraSemPermissao();
    inserindo = true;
    auto v = LeValores();
    PreparaReplica(v);
    Botoes('R');
    Preenche(v);
    cod_pro->SetText("");
    PC->SetActivePageIndex(pgProduto);
    MarcasDeNovo();
    caminhoFoto_.clear();
    ImgFoto->Clear();
    entrada_.Fecha();
    if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
}

void TFrmCadProduto::Alteracao() {
    inserindo = false;
    Botoes('A');
    LimpaTeclas();
    ComboPesoChange();
    PC->SetActivePageIndex(pgProduto);
    if (CheckPisCofins->Checked()) {
        EdtAliqPis->SetEnabled(false);
        EdtAliqCofins->SetEnabled(false);
    }
}

void TFrmCadProduto::BtnAlterarClick() {
    if (!common::Acesso(kAcessoProduto, "A")) return common::MostraSemPermissao();
    Alteracao();
    if (EdtNome->CanFocus()) EdtNome->SetFocus();
}

bool TFrmCadProduto::BtnGravarClick() {
    // A wrong date or amount first, as the base does; then the required
    // fields, named by their captions; the base check then finds none empty.
    if (!common::CamposDaJanelaValidos(*this)) return false;
    auto v = LeValores();
    if (const products::CampoObrigatorio* faltando = ObrigatorioVazio(v)) {
        ui::Control* foco = nullptr;
        for (const auto& c : CamposObrigatorios())
            for (const auto& [coluna, controle] : Ligados())
                if (coluna == c.coluna) {
                    controle->SetColor(CampoVazio(c, v) ? common::COR_OBRIGATORIO : ui::clWindow);
                    if (&c == faltando) foco = controle;
                }
        common::MensagemDialogo(std::string(kMsgObrigatorio) + faltando->rotulo, "", "INFO");
        if (foco && foco->CanFocus()) foco->SetFocus();
        return false;
    }
    auto& registro = static_cast<RegistroProduto&>(Logica());
    registro.ultimo.reset();
    const bool gravou = TFrmCadastroTabela::BtnGravarClick();
    const auto& r = registro.ultimo;
    if (gravou) {
        EdtCodBarra->SetText(registro.valores["CODIGO_BARRA_PRO"]);
        EdtProdEstoque->SetText(registro.valores["COD_PRODUTO_ESTOQUE"]);
        if (AposGravar) AposGravar(*this, r->codigo);
    } else if (r && !r->ok && r->mensagem.empty()) {
        // A question answered No: no box, the focus on its field.
        for (const auto& [coluna, controle] : Ligados())
            if (coluna == r->campo && controle->CanFocus()) controle->SetFocus();
    }
    if (Tag() == 1 && r && (r->ok || r->campo.empty() || r->campo == "CODIGO_BARRA_PRO")) Close();
    return gravou;
}

common::Resultado TFrmCadProduto::AntesDeGravar(common::Valores&) {
    common::Resultado r;
    r.ok = true;
    if (!entrada_.Aberta() || !trEntrada_) return r;
    try {
        Ent.Le(entrada_);
        trEntrada_->EnsureActive();
        entrada_.Grava(*trEntrada_);
        trEntrada_->CommitRetaining();
    } catch (const std::exception& e) {
        if (trEntrada_->InTransaction()) trEntrada_->Rollback();
        entrada_.Fecha();
        Erro(std::string("Erro ao Gravar o Produto, erro: ") + e.what());
        r.ok = false;
        r.avisado = true;
    }
    return r;
}

void TFrmCadProduto::BtnCancelarClick() {
    TFrmCadastroTabela::BtnCancelarClick();
    if (trEntrada_ && trEntrada_->InTransaction()) trEntrada_->CommitRetaining();
    entrada_.Fecha();
}

void TFrmCadProduto::BtnConsultarClick() {
    std::unique_ptr<TFrmConsProd> c(new TFrmConsProd(this, db_, codEmp_));
    common::ReceptorTemporario r("FrmConsProd", 0, [this](const common::Escolha& e) { Mostra(e.linha); });
    c->SetTag(0);
    c->ShowModal();
}

// ---- field rules ----

bool TFrmCadProduto::CodigoBarraExit() {
    if (Trim(EdtCodBarra->Text()).empty()) return true;
    GravacaoProduto g(db_, codEmp_);
    const std::string m =
        g.CodigoBarra(EdtCodBarra->Text(), inserindo, platform::sys::StrToIntDef(Trim(cod_pro->Text()), 0));
    if (m.empty()) return true;
    ui::ShowMessage(m);
    if (EdtCodBarra->CanFocus()) EdtCodBarra->SetFocus();
    return false;
}

void TFrmCadProduto::EdtNomeExit() {
    if (!inserindo || Trim(EdtNome->Text()).empty()) return;
    try {
        const bool existe = NomeProdutoCadastrado(db_, EdtNome->Text());
        if (!existe) return;
        const bool sim = ui::MessageBox("Produto já Cadastrado, deseja continuar?", "Atenção",
                                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
        if (sim) EdtDescCupom->SetFocus();
        else EdtNome->SetFocus();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao verificar se o produto esta cadastrado");
    }
}

common::Valores TFrmCadProduto::PrecosNaTela() const {
    return {{"PRECO_CUSTO", Num(edtCusto->Value())}, {"VALOR_PRO", Num(EdtValor->Value())},
            {"PRECO_PRAZO_PRO", Num(EdtVarejoPrazo->Value())}, {"PERC_MARGEM_BRUTA", Num(edtPercMargem->Value())}};
}

void TFrmCadProduto::AoSairPreco() {
    auto v = PrecosNaTela();
    products::AoSairPreco(v);
    edtPercMargem->SetValue(platform::sys::StrToFloatDef(v["PERC_MARGEM_BRUTA"], 0));
    EdtVarejoPrazo->SetValue(platform::sys::StrToFloatDef(v["PRECO_PRAZO_PRO"], 0));
}

void TFrmCadProduto::AoSairMargem() {
    auto v = PrecosNaTela();
    products::AoSairMargem(v);
    EdtValor->SetValue(platform::sys::StrToFloatDef(v["VALOR_PRO"], 0));
    EdtVarejoPrazo->SetValue(platform::sys::StrToFloatDef(v["PRECO_PRAZO_PRO"], 0));
}

void TFrmCadProduto::CheckSTClick() {
    EdtVrAgregContEst->SetEnabled(CheckSTContEst->Checked() && BtnGravar->Enabled());
    if (!CheckSTContEst->Checked()) EdtVrAgregContEst->SetValue(0);
}

void TFrmCadProduto::CheckPisCofinsClick() {
    const bool isento = CheckPisCofins->Checked();
    if (isento) {
        EdtAliqPis->SetValue(0);
        EdtAliqCofins->SetValue(0);
    }
    EdtAliqPis->SetEnabled(!isento && BtnGravar->Enabled());
    EdtAliqCofins->SetEnabled(!isento && BtnGravar->Enabled());
}

void TFrmCadProduto::ComboPesoChange() {
    const bool pesado = ComboPeso->ItemIndex() > 0;
    for (auto* e : {cod_set, EdtNomeSetor, EdtTecla, EdtCodReceita, EdtDiasValidade}) {
        if (!pesado) e->SetText("");
        e->SetEnabled(pesado && BtnGravar->Enabled());
    }
}

bool TFrmCadProduto::CodSetExit() {
    if (!BtnGravar->Enabled()) return true;
    if (!Campo(*cod_set).Verifica()) return false;
    BuscaTeclas();
    return true;
}

void TFrmCadProduto::LimpaTeclas() {
    const auto t = products::LimpaTeclas();
    for (std::size_t i = 0; i < 192; ++i) Teclas[i]->SetText(t[i]);
}

void TFrmCadProduto::BuscaTeclas() {
    try {
        const auto t = products::BuscaTeclas(db_, platform::sys::StrToIntDef(Trim(cod_set->Text()), 0));
        for (std::size_t i = 0; i < 192; ++i) Teclas[i]->SetText(t[i]);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar as teclas");
    }
}

bool TFrmCadProduto::EdtCodReceitaExit() {
    const std::string t = Trim(EdtCodReceita->Text());
    if (t.empty() || !BtnGravar->Enabled() || ActiveControl() == nullptr || ActiveControl() == PC) return true;
    std::string m;
    try {
        if (!ReceitaCadastrada(db_, platform::sys::StrToInt(t))) m = "Receita não Cadastrada";
    } catch (const std::exception&) {
        m = "Erro ao buscar o código da receita";
    }
    return Aceita(m, *EdtCodReceita);
}

// "" accepts the edit; a message is shown and the focus goes back to it.
bool TFrmCadProduto::Aceita(const std::string& mensagem, TEdit& campo) {
    if (mensagem.empty()) return true;
    ui::ShowMessage(mensagem);
    if (campo.CanFocus()) campo.SetFocus();
    return false;
}

bool TFrmCadProduto::EdtTeclaExit() {
    int setor = 0;
    const bool setorNumero = platform::sys::TryStrToInt(Trim(cod_set->Text()), setor);
    std::string m;
    try {
        m = VerificaTecla(db_, EdtTecla->Text(), setor, EdtNomeSetor->Text(),
                          platform::sys::StrToIntDef(Trim(cod_pro->Text()), 0));
        if (m.empty() && !setorNumero && !Trim(EdtTecla->Text()).empty())
            m = "Erro ao verificar se a tecla de atalho está cadastrada";
    } catch (const std::exception&) {
        m = "Erro ao verificar se a tecla de atalho está cadastrada";
    }
    return Aceita(m, *EdtTecla);
}

void TFrmCadProduto::EdtNCMExit() {
    if (Trim(EdtNCM->Text()).empty()) return;
    if (const auto a = AliquotaIBPTNcm(IBPT, platform::sys::ProgramFolder(), EdtNCM->Text())) edtAliqIBPTNac->SetText(*a);
}

void TFrmCadProduto::rgRegimeClick(int item) {
    if (!bFiscal || carregando_) return;
    if (OfereceCargaCfop(db_) &&
        common::MensagemDialogo("CFOP não cadastrado!\rGerar uma carga de CFOP?", "Carga de CFOP", "PERGUNTA")) {
        try {
            CarregaCfop(db_, tipoEmp_);
        } catch (const std::exception& e) {
            Erro(e.what());
        }
    }
    auto v = LeValores();
    AplicaRegime(item, ComboTipoProducao->Text() == "PRÓPRIA", tipoEmp_, v);
    carregando_ = true;
    for (const char* c : {"ICMS_CONT_EST", "ICMS_CF_EST", "ICMS_CONT_FORA", "ICMS_CF_FORA", "CFOP_VENDAS_CONT_EST",
                          "CFOP_VENDAS_CF_EST", "CFOP_VENDAS_CONT_FORA", "CFOP_VENDAS_CF_FORA", "CST_CONT_EST",
                          "CST_CF_EST", "CST_CONT_FORA", "CST_CF_FORA"})
        for (const auto& [coluna, controle] : Ligados())
            if (coluna == c) static_cast<TEdit*>(controle)->SetText(v[c]);
    // The presets name whole items ("0 - Nacional"); the lists are found by their codes.
    PosicionaPorCodigo(*edtOrig, platform::util::LeftStr(v["ORIG"], 1), 1);
    PosicionaPorCodigo(*edtCSOSN, platform::util::LeftStr(v["CSOSN"], 3), 3);
    if (item == 0 && v["ST_CONT_EST"] == "S") {
        CheckSTContEst->SetChecked(true);
        CheckSTClick();
    }
    if (item == 3) {
        PosicionaCst(*CST_PIS, v["CST_PIS"], "PIS");
        PosicionaCst(*CST_COFINS, v["CST_COFINS"], "COFINS");
    }
    carregando_ = false;
    NomesFiscais(true);
}

void TFrmCadProduto::BuscaFoto() {
    ui::OpenDialog d(this);
    d.SetFilter("Imagens|*.jpg;*.jpeg;*.bmp;*.png|Todos|*.*");
    if (!d.Execute()) return;
    const std::string pasta = platform::sys::ProgramFolder() + "FOTOS/PRODUTOS/";
    try {
        platform::sys::ForceDirectories(pasta);
        const std::string nome = platform::sys::ExtractFileName(d.FileName());
        const std::string copia = pasta + nome;
        // an existing file of that name is kept
        if (!platform::sys::FileExists(copia)) std::filesystem::copy_file(d.FileName(), copia);
        ImgFoto->LoadFromFile(copia);
        caminhoFoto_ = copia;
    } catch (const std::exception& e) {
        Erro(std::string("Erro ao copiar a foto: ") + e.what());
    }
}

void TFrmCadProduto::LimpaFoto() {
    ImgFoto->Clear();
    caminhoFoto_.clear();
}

void TFrmCadProduto::PCChange() {
    const int i = PC->ActivePageIndex();
    if (i == pgUltimaCompra && MostraUltimaCompraVenda) MostraUltimaCompraVenda(cod_pro->Text());
    if (i == pgFiscal) {
        rgRegimeItens[2]->SetEnabled(tipoEmp_ == 0);
        rgRegimeItens[3]->SetEnabled(tipoEmp_ != 0);
        edtcst_ipi->SetVisible(tipoEmp_ != 0);
        GrupoLucroReal->SetVisible(tipoEmp_ != 0);
        GrupoPisCofins->SetVisible(tipoEmp_ != 0);
        bFiscal = true;
    }
    // another page, or this one without a product: pending entry-tax edits go
    if (trEntrada_ && trEntrada_->InTransaction()) trEntrada_->Rollback();
    entrada_.Fecha();
    if (i != pgFiscalEntrada || Trim(cod_pro->Text()).empty()) return;
    try {
        Ent.EntPaginas->SetActivePageIndex(0);
        carregando_ = true;
        Ent.CarregaCfops(db_);
        trEntrada_ = std::make_unique<platform::db::Transaction>(db_);
        entrada_.Abre(*trEntrada_, platform::sys::StrToInt(Trim(cod_pro->Text())));
        trEntrada_->CommitRetaining();
        Ent.Mostra(entrada_, db_);
        carregando_ = false;
    } catch (const std::exception& e) {
        carregando_ = false;
        entrada_.Fecha();
        Erro(e.what());
    }
}

void TFrmCadProduto::EntCfopChange(bool fora) {
    if (carregando_) return;
    Ent.AoMudarCfop(fora, entrada_, db_);
}

// ---- "Tributos Produto" ----

TfrmSelecionaCFOPS::TfrmSelecionaCFOPS(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), db_(db), entrada_(db, codEmp), tr_(db) {
    SetName("frmSelecionaCFOPS");
    SetCaption("Tributos Produto");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(730, 500);
    GBProduto = new ui::GroupBox(this);
    GBProduto->SetParent(this);
    GBProduto->SetName("GBProduto");
    GBProduto->SetCaption("Produto");
    GBProduto->SetBounds(6, 4, 716, 44);
    LProduto = new ui::Label(this);
    LProduto->SetParent(GBProduto);
    LProduto->SetName("LProduto");
    LProduto->SetBounds(10, 18, 690, 18);
    auto* corpo = new ui::Panel(this);
    corpo->SetParent(this);
    corpo->SetBounds(0, 52, 730, 380);
    Ent.Cria(this, corpo, db_);
    auto botao = [&](const char* nome, const char* texto, int x) {
        return CriaBotao(this, this, nome, texto, x, 450, 130, 30);
    };
    Button1 = botao("Button1", "Cadastro de CFOP", 10);
    BitBtn1 = botao("BitBtn1", "Confirmar", 450);
    BitBtn2 = botao("BitBtn2", "Cancelar", 590);
    BitBtn1->OnClick = [this](ui::Component&) { BitBtn1Click(); };
    BitBtn2->OnClick = [this](ui::Component&) { BitBtn2Click(); };
    BitBtn2->SetCancel(true);  // Esc cancels as "Cancelar" does
    Button1->OnClick = [this, codEmp](ui::Component&) {
        if (const auto cria = Janela(Janelas().cadastroCfop, this, db_, codEmp)) {
            std::unique_ptr<ui::Form> f(cria());
            f->SetTag(0);
            f->ShowModal();
        }
        carregando_ = true;
        Ent.Le(entrada_);
        Ent.CarregaCfops(db_);
        Ent.Mostra(entrada_, db_);
        carregando_ = false;
    };
    Ent.EntCfopDentro->OnChange = [this](ui::Component&) { EntCfopChange(false); };
    Ent.EntCfopFora->OnChange = [this](ui::Component&) { EntCfopChange(true); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TfrmSelecionaCFOPS::~TfrmSelecionaCFOPS() {
    if (tr_.InTransaction()) tr_.Rollback();
}

void TfrmSelecionaCFOPS::FormShow() {
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    LProduto->SetCaption(Descricao_produto);
    carregando_ = true;
    Ent.CarregaCfops(db_);
    entrada_.Abre(tr_, Cod_produto);
    Ent.Mostra(entrada_, db_);
    carregando_ = false;
}

void TfrmSelecionaCFOPS::EntCfopChange(bool fora) {
    if (carregando_) return;
    Ent.AoMudarCfop(fora, entrada_, db_);
}

void TfrmSelecionaCFOPS::BitBtn1Click() {
    // A purchase taken in without its CST and entry CFOP reaches the books as
    // CFOP 0000: each page's two are asked before the row is kept.
    // A CST is missing only when none is chosen ("00" is the commonest one); a
    // CFOP of zeros is none.
    struct Exigido {
        common::TComboBox* campo;
        int largura, pagina;
        bool zerosVazio;
        const char* mensagem;
    };
    const Exigido exigidos[] = {{Ent.EntCstDentro, 2, 0, false, "Informe o CST de entrada Dentro do Estado"},
                                {Ent.EntCfopDentro, 4, 0, true, "Informe o CFOP de entrada Dentro do Estado"},
                                {Ent.EntCstFora, 2, 1, false, "Informe o CST de entrada Fora do Estado"},
                                {Ent.EntCfopFora, 4, 1, true, "Informe o CFOP de entrada Fora do Estado"}};
    for (const auto& e : exigidos) {
        const std::string cod = Trim(CodigoItem(*e.campo, e.largura));
        if (!cod.empty() && (!e.zerosVazio || cod.find_first_not_of('0') != std::string::npos)) continue;
        ui::ShowMessage(e.mensagem);
        Ent.EntPaginas->SetActivePageIndex(e.pagina);
        if (e.campo->CanFocus()) e.campo->SetFocus();
        return;
    }
    Ent.Le(entrada_);
    entrada_.Grava(tr_);
    tr_.Commit();
    SetModalResult(ui::mrOk);
}

void TfrmSelecionaCFOPS::BitBtn2Click() {
    if (tr_.InTransaction()) tr_.Rollback();
    entrada_.Fecha();
    SetModalResult(ui::mrCancel);
}

}  // namespace backoffice::products
