/*
 * Builds the station window in code and moves texts between its controls and the Caixas service.
 * The constructor hands the base form a RegistroCaixa, so the base's cycle of new, alter, save and
 * delete ends in Caixas. Two lists, Textos() and Marcas(), tie plain inputs and boxes to columns,
 * and LeValores and Preenche walk them in opposite directions. Index rows have their own buttons
 * and are saved at once, apart from the station. What may be edited follows from whether BtnGravar
 * is enabled. At the end come the lookup window and the receiver that opens a chosen station.
 */
#include "backoffice/stations/caixas_form.h"
#include "backoffice/stations/form_helpers.h"

#include <backoffice/finance/registros_form.h>

#include <common/porta_forms.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <tuple>

namespace backoffice::stations {

using platform::util::Trim;

namespace {

using detail::Poe;
using detail::Sim;
using detail::SoDigitos;

// With w at 0 the width is estimated at 7 pixels a byte plus 8: "Porta" gets 5 * 7 + 8 = 43. Size
// counts bytes, so an accented letter held in several bytes only makes the label wider.
ui::Label* RotuloEm(ui::Component* dono, ui::Control* pai, const char* texto, int x, int y, int w = 0) {
    auto* l = Poe<ui::Label>(dono, pai, "", x, y, w ? w : 7 * static_cast<int>(std::string(texto).size()) + 8, 15);
    l->SetCaption(texto);
    return l;
}

// The y given is that of the label; the input sits 16 below it, so y 100 puts the input at 116. A
// maximo of 0 sets no length limit.
common::TEdit* Edit(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x, int y, int w,
                    int maximo = 0, bool maiusculas = false) {
    RotuloEm(dono, pai, rotulo, x, y);
    auto* e = Poe<common::TEdit>(dono, pai, nome, x, y + 16, w);
    if (maximo) e->SetMaxLength(maximo);
    if (maiusculas) e->SetCharCase(ui::CharCase::UpperCase);
    return e;
}

// The drop-down list style allows only listed items, which lets the rest of the form work with
// positions. For several columns the position itself is stored, so the order of itens is then part
// of the data.
common::TComboBox* Combo(ui::Component* dono, ui::Control* pai, const char* nome, const char* rotulo, int x, int y,
                         int w, std::initializer_list<const char*> itens) {
    RotuloEm(dono, pai, rotulo, x, y);
    auto* c = Poe<common::TComboBox>(dono, pai, nome, x, y + 16, w);
    c->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* i : itens) c->Items().Add(i);
    return c;
}

ui::CheckBox* MarcaEm(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w) {
    return detail::ComTexto<ui::CheckBox>(dono, pai, nome, texto, x, y, w);
}

std::string SN(const ui::CheckBox* c) { return c->Checked() ? "S" : "N"; }
// A column missing from the map fills its control as empty instead of failing.
std::string ValorDe(const Valores& v, const char* c) {
    auto it = v.find(c);
    return it == v.end() ? std::string() : it->second;
}

// Grid across the whole page width. GridGrp does not use it because it shares its page with the
// R03 table and must be narrower.
ui::StringGrid* Grade(ui::Component* dono, ui::Control* pai, const char* nome, int y,
                      std::initializer_list<std::pair<const char*, int>> colunas) {
    return detail::Grade(dono, pai, nome, 8, y, 708, 410, colunas);
}

// The defaults describe the code input: at 8 and 60 wide it ends at 68, just before the lookup
// button at 70. That is why the callers give only name and label for it.
struct Entrada {
    const char* nome;
    const char* rotulo;
    int x = 8, w = 60, maximo = 0;
};

// A page of a station's index rows, in tab order: the code, its lookup
// button, its name, two inputs and the row's buttons.
std::tuple<common::TEdit*, ui::Button*, common::TEdit*, common::TEdit*, common::TEdit*, ui::Button*, ui::Button*>
PaginaDeIndices(ui::Component* dono, ui::Control* pai, Entrada codigo, const char* consulta, Entrada nome,
                Entrada indice, Entrada extra, const char* grava, const char* exclui) {
    auto* c = Edit(dono, pai, codigo.nome, codigo.rotulo, codigo.x, 4, codigo.w);
    auto* bc = detail::ComTexto<ui::Button>(dono, pai, consulta, "...", 70, 20, 24, 22);
    auto* n = Edit(dono, pai, nome.nome, nome.rotulo, nome.x, 4, nome.w);
    // The name is filled by the code field's lookup and not typed.
    n->SetReadOnly(true);
    auto* i = Edit(dono, pai, indice.nome, indice.rotulo, indice.x, 4, indice.w, indice.maximo);
    auto* e = Edit(dono, pai, extra.nome, extra.rotulo, extra.x, 4, extra.w, extra.maximo);
    auto* g = detail::ComTexto<ui::Button>(dono, pai, grava, "&Gravar", 480, 20, 80, 24);
    auto* x = detail::ComTexto<ui::Button>(dono, pai, exclui, "&Excluir", 566, 20, 80, 24);
    // The order must match the std::tie lists in the constructor. Several members share a type, so
    // two swapped inputs would still compile.
    return {c, bc, n, i, e, g, x};
}

// The R03 codes shown beside the ICMS-group indices.
constexpr const char* kTabelaR03[] = {
    "xxTnnnn - Trib.ICMS",  "xxSnnnn - Trib.ISSQN", "Fn      - Sub.Trib.ICMS", "In      - Isento ICMS",
    "Nn      - Não Incid. ICMS", "FSn  - Sub.Tributária - ISSQN", "ISn  - Isento - ISSQN",
    "NSn  - Não Incidência - ISSQN", "OPNF - Operações Não Fiscais", "DT   - Desconto - ICMS",
    "DS   - Desconto - ISSQN", "AT - Acrésc.ICMS", "AS - Acrésc.ISSQN", "Can-T - Cancel.ICMS", "Can-S - Cancel.ISSQN",
};

// A company's stations are kept by their service (the NFC-e series and the
// printer's date in the save's one transaction); the register's cycle asks it.
class RegistroCaixa : public common::RegistroCadastro {
public:
    // The base gets the table, key and right of the register, while the overrides below send each
    // operation to Caixas. The company is fixed here, which is why the overrides ignore the key
    // values they are passed.
    RegistroCaixa(platform::db::Database& db, int codEmp)
        : RegistroCadastro(db, {"CAIXA", "COD_CAI", {"COD_EMP"}, kAcessoCaixa, {}, {}, "Erro ao Gravar o Caixa"}),
          caixas(db, codEmp) {}
    Resultado Gravar(bool inserindo, const Valores& v, const std::vector<int>&, std::optional<int> codigo) override {
        // Without a code an empty text is passed on; Caixas does the conversion to a number inside
        // its own error handling.
        return caixas.Gravar(inserindo, codigo ? std::to_string(*codigo) : std::string(), v);
    }
    Resultado PodeExcluir(int codigo, const std::vector<int>&) override { return caixas.PodeExcluir(codigo); }
    Resultado Excluir(int codigo, const std::vector<int>&) override { return caixas.Excluir(codigo); }
    std::optional<Valores> Ler(int codigo, const std::vector<int>&) override { return caixas.Ler(codigo); }
    // Public because the form also uses this object directly for the index rows and the group and
    // payment-form lookups.
    Caixas caixas;
};

}  // namespace

// The base is initialised first and reads ctx.db and ctx.codEmp before ctx is moved from, so the
// body must use ctx_. The cast relies on Logica() giving back the RegistroCaixa passed to the base
// two lines up; another class there would break it.
TFrmCadCaixa::TFrmCadCaixa(ui::Component* owner, ContextoEstacoes ctx)
    : TFrmCadastroTabela(owner, ctx.db, std::make_unique<RegistroCaixa>(ctx.db, ctx.codEmp), "cod_cai", true),
      ctx_(std::move(ctx)),
      caixas_(static_cast<RegistroCaixa&>(Logica()).caixas) {
    SetName("FrmCadCaixa");
    SetCaption("Cadastro de Caixa");
    // The code above its input, as every input of this window.
    rotuloCodigo->SetBounds(10, 8, 7 * static_cast<int>(std::string("Código").size()) + 8, 15);
    cod_cai->SetBounds(10, 24, 70, 22);
    // The code of a station is typed by the user. Padroes enables the input for a new station and
    // BtnAlterarClick locks it for an existing one.
    cod_cai->SetReadOnly(false);
    SoDigitos(cod_cai);
    focoNovo_ = cod_cai;
    EdtDescricao = Edit(this, Panel1, "EdtDescricao", "Descrição", 90, 8, 380, 50, true);
    focoAlterar_ = EdtDescricao;
    EdtTamDesc = Edit(this, Panel1, "EdtTamDesc", "Tam.da Descrição", 480, 8, 110);
    SoDigitos(EdtTamDesc);
    // Its own NFC-e series: empty on a new register takes a free one.
    EdtSerieNFCe = Edit(this, Panel1, "EdtSerieNFCe", "Série NFC-e", 600, 8, 100, 3);
    SoDigitos(EdtSerieNFCe);

    PageControl1 = Poe<ui::PageControl>(this, Panel1, "PageControl1", 6, 54, 728, 500);
    // Order matters for the first page: Padroes and BtnAlterarClick open index 0 and expect the
    // station's settings there.
    detail::Paginas(PageControl1, {{&TabCaixa, "TabCaixa", "Caixa"},
                                   {&TabGerencial, "TabGerencial", "Índice Rel.Gerencial"},
                                   {&TabMensagem, "TabMensagem", "Mensagem ECF"},
                                   {&TabAliquotas, "TabAliquotas", "Índices Alíquota ECF"},
                                   {&TabFormas, "TabFormas", "Índice Formas Pagamentos"}});

    // ---- the station's settings ----
    ui::Control* p = TabCaixa;
    auto* grpEcf = detail::ComTexto<ui::GroupBox>(this, p, "GroupECF", "ECF", 6, 4, 708, 200);
    ComboPorta = Combo(this, grpEcf, "ComboPorta", "Porta", 8, 16, 80, {"COM1", "COM2"});
    // Positions 0 to 2 are stored as 1 to 3 by GavetaDoItem, so a new item needs a wider range in
    // ItemDaGaveta as well.
    ComboGaveta = Combo(this, grpEcf, "ComboGaveta", "Gaveta", 96, 16, 120, {"BEMATECH", "DARUMA", "SEM GAVETA"});
    CheckMFD = MarcaEm(this, grpEcf, "CheckMFD", "MFD", 230, 34, 60);
    CheckTruncar = MarcaEm(this, grpEcf, "CheckTruncar", "Truncar", 300, 34, 80);
    CheckCortaPapel = MarcaEm(this, grpEcf, "CheckCortaPapel", "Corta Papel", 390, 34, 110);
    ComboCasas = Combo(this, grpEcf, "ComboCasas", "Casas Decimais Quantidade ", 8, 56, 160, {"2 Casas", "3 Casas"});
    ComboCasasUnit = Combo(this, grpEcf, "ComboCasasUnit", "Casas Decimais Valor Unitário ", 186, 56, 180,
                           {"2 Casas", "3 Casas"});
    CheckComprovante = MarcaEm(this, grpEcf, "CheckComprovante", "Imprimir Comprovante Não Fiscal (Promissória)", 384, 74, 318);
    EdtMarca = Edit(this, grpEcf, "EdtMarca", "Marca ECF", 8, 100, 110);
    EdtModelo = Edit(this, grpEcf, "EdtModelo", "Modelo ECF", 126, 100, 110);
    EdtSerie = Edit(this, grpEcf, "EdtSerie", "Número de Série", 244, 100, 140);
    EdtMFAdicional = Edit(this, grpEcf, "EdtMFAdicional", "MF Adicional", 392, 100, 96, 1);
    EdtTipoECF = Edit(this, grpEcf, "EdtTipoECF", "Tipo ECF", 496, 100, 90, 7);
    EdtVersaoSB = Edit(this, grpEcf, "EdtVersaoSB", "Versao SB", 594, 100, 106, 10);
    EdtDataSB = Edit(this, grpEcf, "EdtDataSB", "Data SB", 8, 144, 90);
    EdtHoraSB = Edit(this, grpEcf, "EdtHoraSB", "Hora SB", 106, 144, 80);
    EdtCNPJUsuario = Edit(this, grpEcf, "EdtCNPJUsuario", "CNPJ Usuário", 194, 144, 130, 14);
    EdtIEUsuario = Edit(this, grpEcf, "EdtIEUsuario", "Insc.Estadual Usuário", 332, 144, 160, 14);
    EdtNumUsuario = Edit(this, grpEcf, "EdtNumUsuario", "Num.Usuário", 500, 144, 90, 2);
    SoDigitos(EdtNumUsuario);
    EdtCodNacional = Edit(this, grpEcf, "EdtCodNacional", "Cod.Nacional", 598, 144, 102, 6);
    // These inputs only show what the row holds. They are still read back on a save, because the
    // update writes every column and would otherwise blank them.
    for (auto* e : {EdtMarca, EdtModelo, EdtSerie, EdtMFAdicional, EdtTipoECF, EdtVersaoSB, EdtDataSB, EdtHoraSB,
                    EdtCNPJUsuario, EdtIEUsuario, EdtNumUsuario, EdtCodNacional})
        e->SetReadOnly(true);

    auto* grpBal = detail::ComTexto<ui::GroupBox>(this, p, "GroupBalanca", "Balança", 6, 210, 340, 66);
    // The position is what goes into INDICE_BALANCA, so items may not be reordered. "SEM BALANÇA"
    // must stay at 7, the value of kSemBalanca.
    ComboBalanca = Combo(this, grpBal, "ComboBalanca", "Modelo", 8, 16, 130,
                         {"Nenhuma", "Filizola", "Toledo", "Toledo2180", "Urano", "LucasTec", "Magna", "SEM BALANÇA"});
    ComboPortaBalanca = Combo(this, grpBal, "ComboPortaBalanca", "Porta", 146, 16, 80,
                              {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"});
    ComboBaud = Combo(this, grpBal, "ComboBaud", "Baud Rate", 234, 16, 98, {});
    // Filled from the same vector BaudDoItem and ItemDoBaud index, so position and rate cannot
    // drift apart.
    for (const auto& b : BaudsBalanca()) ComboBaud->Items().Add(b);

    auto* grpTef = detail::ComTexto<ui::GroupBox>(this, p, "GroupTEF", "TEF", 352, 210, 362, 106);
    CheckTEF = MarcaEm(this, grpTef, "CheckTEF", "Habilita TEF", 8, 34, 120);
    EdtIPTEF = Edit(this, grpTef, "EdtIPTEF", "IP Servidor TEF", 150, 16, 160, 15);
    EdtIdLoja = Edit(this, grpTef, "EdtIdLoja", "TEF Discado(1), VSPague Dedicado(6)", 8, 58, 90, 8);
    EdtTerminal = Edit(this, grpTef, "EdtTerminal", "ID Terminal", 276, 58, 80, 8);

    auto* grpCom = detail::ComTexto<ui::GroupBox>(this, p, "GroupComunicador", "Comunicador ", 6, 322, 708, 66);
    CheckExportar = MarcaEm(this, grpCom, "CheckExportar", "Exportar Dados", 8, 34, 120);
    EdtCaminhoBanco = Edit(this, grpCom, "EdtCaminhoBanco", "Caminho Banco", 134, 16, 220, 60, true);
    EdtIntervaloRX = Edit(this, grpCom, "EdtIntervaloRX", "Intervalo RX (seg)", 364, 16, 100);
    EdtIntervaloTX = Edit(this, grpCom, "EdtIntervaloTX", "Intervalo TX (seg)", 476, 16, 100);
    EdtDiasPAF = Edit(this, grpCom, "EdtDiasPAF", "Dias Atualiza PAF", 588, 16, 112);
    for (auto* e : {EdtIntervaloRX, EdtIntervaloTX, EdtDiasPAF}) SoDigitos(e);

    EdtCaminhoMonitor = Edit(this, p, "EdtCaminhoMonitor", "Caminho Monitor", 8, 396, 340, 0, true);
    // Stored by position. Item 2, "Somente Orçamento", is the value for which Caixas::Gravar skips
    // the test for a series already in use.
    ComboTipoEmissao = Combo(this, p, "ComboTipoEmissao", "Tipo de Emissão", 360, 396, 180,
                             {"Ambos", "Somente NFCe", "Somente Orçamento"});
    ComboFicha = Combo(this, p, "ComboFicha", "Imprimir Ficha ", 552, 396, 100, {"Sim", "Não"});

    // ---- management-report indices and coupon messages ----
    EdtIndiceOS = Edit(this, TabGerencial, "EdtIndiceOS", "Ordem de Serviço", 10, 10, 150, 15);
    EdtIndiceOrcamento = Edit(this, TabGerencial, "EdtIndiceOrcamento", "Orçamento", 10, 54, 150, 15);
    EdtIndiceMesa = Edit(this, TabGerencial, "EdtIndiceMesa", "Conferência de Mesa", 10, 98, 150, 15);
    RotuloEm(this, TabGerencial, "* Bematech - Usar Número no Índice.  Ex.: 01", 10, 150, 420);
    RotuloEm(this, TabGerencial, "* Daruma - Usar a Descricao como Índice.  Ex.: DAV-OS", 10, 170, 420);
    EdtLinha1 = Edit(this, TabMensagem, "EdtLinha1", "Linha 1", 10, 10, 420, 48);
    EdtLinha2 = Edit(this, TabMensagem, "EdtLinha2", "Linha 2", 10, 54, 420, 48);
    EdtLinha3 = Edit(this, TabMensagem, "EdtLinha3", "Linha 3", 10, 98, 420, 48);

    // ---- ICMS-group indices ----
    ui::Control* a = TabAliquotas;
    // The tuple is unpacked in the order PaginaDeIndices returns it: code, lookup button, name,
    // the two inputs, save, delete.
    std::tie(EdtCodGrp, BtnConsGrp, EdtNomeGrp, EdtIndiceECF, EdtIndiceR03, BtnGravaGrp, BtnExcluiGrp) =
        PaginaDeIndices(this, a, {"EdtCodGrp", "Grupo"}, "BtnConsGrp", {"EdtNomeGrp", "Descrição", 98, 200},
                        {"EdtIndiceECF", "Índice ECF", 304, 70, 5}, {"EdtIndiceR03", "Índice R03", 380, 90, 10},
                        "BtnGravaGrp", "BtnExcluiGrp");
    GridGrp = detail::Grade(this, a, "GridGrp", 8, 50, 420, 410,
                            {{"GRP", 40}, {"DESCRIÇÃO", 170}, {"INDICE ECF", 80}, {"INDICE R03", 80}});
    auto* grpR03 = detail::ComTexto<ui::GroupBox>(this, a, "GroupR03", "Tabela Código dos Totalizadores Parciais [R03]", 436, 50, 280, 410);
    int yr = 18;
    // Each line takes 25 pixels: the first sits at 18 and the fifteenth at 18 + 14 * 25 = 368,
    // still inside the box of 410.
    for (const char* linha : kTabelaR03) {
        RotuloEm(this, grpR03, linha, 8, yr, 264);
        yr += 3;
        yr += 22;
    }

    // ---- payment-form indices ----
    ui::Control* f = TabFormas;
    std::tie(EdtCodForma, BtnConsForma, EdtNomeForma, EdtIndiceForma, EdtDescricaoECF, BtnGravaForma, BtnExcluiForma) =
        PaginaDeIndices(this, f, {"EdtCodForma", "Forma"}, "BtnConsForma", {"EdtNomeForma", "Descrição", 98, 170},
                        {"EdtIndiceForma", "Índice", 274, 90, 20}, {"EdtDescricaoECF", "Descrição no ECF", 370, 100, 20},
                        "BtnGravaForma", "BtnExcluiForma");
    GridForma = Grade(this, f, "GridForma", 50, {{"CÓDIGO", 70}, {"DESCRIÇÃO", 200}, {"ÍNDICE", 120}, {"DESCRIÇÃO NO ECF", 160}});

    // ---- code fields of the indices ----
    {
        common::DefinicaoCampoCodigo d;
        // Carries the ECF flag along with the name, so that confere below can judge the group
        // without a second query.
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            auto g = caixas_.Grupo(platform::sys::StrToInt(c));
            if (!g) return std::nullopt;
            return common::CodigoAchado{c, g->nome, {{"ECF", g->ecf ? "S" : "N"}}};
        };
        d.mensagem = "Grupo não Cadastrado";
        d.mensagemErro = "Erro ao buscar o grupo";
        d.confere = [](const common::CodigoAchado& a) {
            // An empty text means accepted. The count test comes first because at() throws on a
            // missing key.
            return a.linha.count("ECF") && a.linha.at("ECF") != "S" ? std::string("Grupo não usado em ECF") : std::string();
        };
        d.consulta = "FrmConsGRP";
        d.tag = 17;
        d.abreConsulta = [this] {
            // An empty std::function throws when called, so a context that brings no way to open
            // forms leaves the button without effect.
            if (ctx_.abreForm) ctx_.abreForm("TFrmConsGRP", 17);
        };
        d.focoAposConsulta = EdtIndiceECF;
        d.aoAchar = [this](const common::CodigoAchado&) {
            // The focus moves on only if the input can take it; its page may be hidden or its
            // inputs disabled at that moment.
            if (EdtIndiceECF->CanFocus()) EdtIndiceECF->SetFocus();
        };
        // The field works on the controls passed by reference, so they must exist before it and
        // outlive it. The destructor releases it for that reason.
        campoGrp_ = std::make_unique<common::CampoCodigo>(*EdtCodGrp, *EdtNomeGrp, std::move(d), BtnConsGrp);
    }
    {
        // The lambda gives the plain name lookup; a payment form has no flag to test, so this
        // field needs no confere.
        auto d = detail::CampoComNome([this](int c) { return caixas_.Forma(c); }, "Forma de Pagamento não Cadastrada",
                                      "Erro ao buscar a Forma de Pagamento", "FrmConsFormasPagamento",
                                      "TFrmConsFormasPagamento", 1, ctx_);
        // The payment-form lookup has no menu row: the field makes it itself.
        d.abreConsulta = {};
        d.criaConsulta = [this] { return finance::CriaTFrmConsFormasPagamento(nullptr, ctx_.db); };
        d.focoAposConsulta = EdtIndiceForma;
        campoForma_ = std::make_unique<common::CampoCodigo>(*EdtCodForma, *EdtNomeForma, std::move(d), BtnConsForma);
    }

    ComboBalanca->OnChange = [this](ui::Component&) { ComboBalancaChange(); };
    ComboTipoEmissao->OnChange = [this](ui::Component&) { ComboBalancaChange(); };
    // A change of page reloads both index lists, which is why the destructor has to detach this
    // handler before the pages go.
    PageControl1->OnChange = [this](ui::Component&) { PageControl1Change(); };
    detail::Cliques<TFrmCadCaixa>(this, {{CheckTEF, &TFrmCadCaixa::CheckTEFClick},
                                         {BtnGravaGrp, &TFrmCadCaixa::BtnGravaGrpClick},
                                         {BtnExcluiGrp, &TFrmCadCaixa::BtnExcluiGrpClick},
                                         {BtnGravaForma, &TFrmCadCaixa::BtnGravaFormaClick},
                                         {BtnExcluiForma, &TFrmCadCaixa::BtnExcluiFormaClick}});
    Termina(740, 640);
}

TFrmCadCaixa::~TFrmCadCaixa() {
    // The pages go with the controls, changing the active page on the way.
    PageControl1->OnChange = nullptr;
    // Both fields refer to inputs and buttons of this window, so they are released while those
    // still exist.
    campoGrp_.reset();
    campoForma_.reset();
}

// Gives 0 for an empty or unreadable code. The other methods take 0 as "no station on screen" and
// do nothing with the index rows.
int TFrmCadCaixa::Codigo() const {
    int n = 0;
    return platform::sys::TryStrToInt(Trim(cod_cai->Text()), n) ? n : 0;
}

void TFrmCadCaixa::Mensagem(const common::Resultado& r) const {
    // The missing right is recognised by its message text and shown through the common notice;
    // everything else is shown as it came.
    if (r.mensagem == common::kSemPermissao) return common::MostraSemPermissao();
    ui::ShowMessage(r.mensagem);
}

// Starting values of a new station. The series is not preset: left empty, it is given a free one
// by Caixas::Gravar.
void TFrmCadCaixa::Padroes() {
    ComboCasas->SetItemIndex(0);
    ComboCasasUnit->SetItemIndex(0);
    PageControl1->SetActivePageIndex(0);
    CheckTEF->SetChecked(false);
    // Called outright so that the TEF inputs are cleared and disabled whether or not the box
    // changed state.
    CheckTEFClick();
    EdtIndiceOS->SetText("1");
    EdtIndiceOrcamento->SetText("1");
    EdtIndiceMesa->SetText("1");
    // Undoes the lock BtnAlterarClick puts on the code; without it a new station could not be
    // given one after an alteration.
    cod_cai->SetEnabled(true);
}

// The base runs first, because the two handlers called at the end read BtnGravar's state and must
// see the one that belongs to this action.
void TFrmCadCaixa::Botoes(char acao) {
    TFrmCadastroNovo::Botoes(acao);
    if (acao == 'N' || acao == 'C' || acao == 'E') {
        // One row is the heading alone, so the lists are empty for 'N', 'C' and 'E'.
        GridGrp->SetRowCount(1);
        GridForma->SetRowCount(1);
    }
    // The indices of a station on screen are typed while it is browsed or altered.
    HabilitaIndices((acao == 'G' || acao == 'A') && Codigo() > 0);
    // Entering an edit has to open the TEF, port and baud inputs according to the box and the
    // scale chosen, not all alike.
    if (acao == 'A' || acao == 'N') CheckTEFClick();
    if (acao == 'A' || acao == 'N') ComboBalancaChange();
}

void TFrmCadCaixa::HabilitaIndices(bool on) {
    // The list type is written out because the controls are of different classes and could not be
    // deduced to one type. The two name inputs are left out; they are read-only in any case.
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodGrp, EdtIndiceECF, EdtIndiceR03, BtnGravaGrp,
                                                              BtnExcluiGrp, BtnConsGrp, GridGrp, EdtCodForma,
                                                              EdtIndiceForma, EdtDescricaoECF, BtnGravaForma,
                                                              BtnExcluiForma, BtnConsForma, GridForma})
        c->SetEnabled(on);
}

void TFrmCadCaixa::BtnAlterarClick() {
    TFrmCadastroTabela::BtnAlterarClick();
    // The base reports nothing back, so a refusal is seen from BtnGravar still being disabled. The
    // steps below would otherwise lock the code outside an edit.
    if (!BtnGravar->Enabled()) return;  // refused
    PageControl1->SetActivePageIndex(0);
    // The update finds its row by this code. Were it changed during an edit, the values would be
    // written to another station or to none.
    cod_cai->SetEnabled(false);
}

void TFrmCadCaixa::AposGravar(bool gravou) {
    // From here on the station exists, so saving it again must be an update and not a second
    // insert of the same code.
    if (gravou) inserindo = false;
    TabGerencial->SetEnabled(true);
    PageControl1->SetActivePage(TabGerencial);
}

bool TFrmCadCaixa::ConfirmaExclusao() { return Sim("Confirma a Exclusão do Caixa?", "Exclusão de Caixa"); }

common::TFrmConsTabela* TFrmCadCaixa::CriaConsulta() { return CriaTFrmConsCaixa(nullptr, ctx_); }

// One list serves both directions: a pair added here is saved by LeValores and shown by Preenche.
// Columns whose stored value differs from the control's text, such as the date-time and the
// combos, are handled apart. NFCE_SERIE is always among them, so on an update an emptied series
// input reaches Caixas::Gravar and is stored as NULL.
std::vector<std::pair<const char*, common::TEdit*>> TFrmCadCaixa::Textos() const {
    return {{"DESC_CAI", EdtDescricao},
            {"TAMANHO_DESC_CUPOM", EdtTamDesc},
            {"NFCE_SERIE", EdtSerieNFCe},
            {"R01_MARCA_ECF", EdtMarca},
            {"R01_MODELO_ECF", EdtModelo},
            {"R01_NUMERO_SERIE", EdtSerie},
            {"R01_MF_ADICIONAL", EdtMFAdicional},
            {"R01_TIPO_ECF", EdtTipoECF},
            {"R01_VERSAO_SB", EdtVersaoSB},
            {"R01_CNPJ_USUARIO", EdtCNPJUsuario},
            {"R01_IE_USUARIO", EdtIEUsuario},
            {"R01_NUMERO_USUARIO", EdtNumUsuario},
            {"CODIGO_NACIONAL_IDENTIFICACAO", EdtCodNacional},
            {"IP_SERVIDOR_TEF", EdtIPTEF},
            {"ID_LOJA_TEF", EdtIdLoja},
            {"ID_TERMINAL_TEF", EdtTerminal},
            {"CAMINHO_BANCO", EdtCaminhoBanco},
            {"INTERVALO_RECEBE", EdtIntervaloRX},
            {"INTERVALO_TRANSMITE", EdtIntervaloTX},
            {"DIAS_ATUALIZACAO_PAF", EdtDiasPAF},
            {"CAMINHO_MONITOR", EdtCaminhoMonitor},
            {"LINHA1", EdtLinha1},
            {"LINHA2", EdtLinha2},
            {"LINHA3", EdtLinha3},
            {"INDICE_GER_OS", EdtIndiceOS},
            {"INDICE_GER_ORCAMENTO", EdtIndiceOrcamento},
            {"INDICE_GER_MESA", EdtIndiceMesa}};
}

// Boxes stored as "S" or "N". They are kept apart from the texts because Preenche must set them
// first.
std::vector<std::pair<const char*, ui::CheckBox*>> TFrmCadCaixa::Marcas() const {
    return {{"ECF_MFD", CheckMFD},         {"TRUNCAR_CAI", CheckTruncar}, {"IMPRIMIR_COMPROVANTE_ECF", CheckComprovante},
            {"CORTA_PAPEL", CheckCortaPapel}, {"TEF_CAI", CheckTEF},       {"EXPORTAR_DADOS", CheckExportar}};
}

// Gives a value for every column Caixas writes, plus the series; a column forgotten here would be
// saved as empty. Throws when the SB date or time is not one.
Valores TFrmCadCaixa::LeValores() const {
    Valores v;
    for (const auto& [coluna, e] : Textos()) v[coluna] = e->Text();
    for (const auto& [coluna, c] : Marcas()) v[coluna] = SN(c);
    // The port is stored as its text, not its position, and as empty when nothing is chosen.
    v["PORTA_IMP"] = ComboPorta->ItemIndex() >= 0 ? ComboPorta->Text() : "";
    v["INDICE_GAVETA"] = std::to_string(GavetaDoItem(ComboGaveta->ItemIndex()));
    // No choice is saved as 2 places, since CasasDoItem gives 3 only for item 1.
    v["CASAS_DECIMAIS"] = std::to_string(CasasDoItem(ComboCasas->ItemIndex()));
    v["CASAS_DECIMAIS_UNITARIO"] = std::to_string(CasasDoItem(ComboCasasUnit->ItemIndex()));
    v["R01_DATAHORA_SB"] = DataHoraSB(EdtDataSB->Text(), EdtHoraSB->Text());
    // Without a choice "-1" is stored; Preenche finds it outside the range and again selects
    // nothing.
    v["INDICE_BALANCA"] = std::to_string(ComboBalanca->ItemIndex());
    v["PORTA_BALANCA"] = PortaBalancaDoItem(ComboPortaBalanca->ItemIndex());
    v["BAUD_BALANCA"] = BaudDoItem(ComboBaud->ItemIndex());
    v["TP_EMISSAO"] = std::to_string(ComboTipoEmissao->ItemIndex());
    v["IMPRIME_FICHA"] = FichaDoItem(ComboFicha->ItemIndex());
    return v;
}

void TFrmCadCaixa::Preenche(const Valores& v) {
    auto n = [&v](const char* c) {
        int i = 0;
        // -999 lies outside every range tested below, so an empty or unreadable number selects
        // nothing: an empty TP_EMISSAO gives -999 and then item -1.
        return platform::sys::TryStrToInt(Trim(ValorDe(v, c)), i) ? i : -999;
    };
    cod_cai->SetText(ValorDe(v, "COD_CAI"));
    // Another station's index rows do not stay on its pages.
    GridGrp->SetRowCount(1);
    GridForma->SetRowCount(1);
    // The boxes first: TEF's click clears the TEF texts filled after it.
    for (const auto& [coluna, c] : Marcas()) c->SetChecked(Trim(ValorDe(v, coluna)) == "S");
    for (const auto& [coluna, e] : Textos()) e->SetText(ValorDe(v, coluna));
    // The one date-time column feeds two inputs; LeValores joins them again through DataHoraSB.
    const auto dh = SeparaDataHoraSB(ValorDe(v, "R01_DATAHORA_SB"));
    EdtDataSB->SetText(dh.data);
    EdtHoraSB->SetText(dh.hora);
    ComboPorta->SetItemIndex(ItemDaPortaImpressora(ValorDe(v, "PORTA_IMP")));
    ComboGaveta->SetItemIndex(ItemDaGaveta(n("INDICE_GAVETA")));
    ComboCasas->SetItemIndex(ItemDasCasas(ValorDe(v, "CASAS_DECIMAIS")));
    ComboCasasUnit->SetItemIndex(ItemDasCasas(ValorDe(v, "CASAS_DECIMAIS_UNITARIO")));
    const int balanca = n("INDICE_BALANCA");
    // Stored positions 0 to 7 are accepted; a number beyond the list, say 8, shows no scale
    // instead of reaching the control.
    ComboBalanca->SetItemIndex(balanca >= 0 && balanca <= kSemBalanca ? balanca : -1);
    ComboPortaBalanca->SetItemIndex(ItemDaPortaBalanca(ValorDe(v, "PORTA_BALANCA")));
    ComboBaud->SetItemIndex(ItemDoBaud(ValorDe(v, "BAUD_BALANCA")));
    const int tipo = n("TP_EMISSAO");
    ComboTipoEmissao->SetItemIndex(tipo >= 0 && tipo <= 2 ? tipo : -1);
    ComboFicha->SetItemIndex(ItemDaFicha(ValorDe(v, "IMPRIME_FICHA")));
}

// Keeps port and baud rate in line with the scale. With item 7 both are cleared, so a save stores
// none for them, and both stay disabled even during an edit. With any other item they are open
// only while BtnGravar is enabled.
void TFrmCadCaixa::ComboBalancaChange() {
    const bool sem = ComboBalanca->ItemIndex() == kSemBalanca;
    if (sem) {
        ComboPortaBalanca->SetItemIndex(-1);
        ComboBaud->SetItemIndex(-1);
    }
    const bool edita = BtnGravar->Enabled();
    ComboPortaBalanca->SetEnabled(edita && !sem);
    ComboBaud->SetEnabled(edita && !sem);
}

// Switching TEF off discards the three texts at once, and switching it on again does not bring
// them back. The inputs are open only with the box on and an edit under way.
void TFrmCadCaixa::CheckTEFClick() {
    const bool on = CheckTEF->Checked();
    if (!on) {
        EdtIPTEF->SetText("");
        EdtIdLoja->SetText("");
        EdtTerminal->SetText("");
    }
    const bool edita = BtnGravar->Enabled();
    for (auto* e : {EdtIPTEF, EdtIdLoja, EdtTerminal}) e->SetEnabled(edita && on);
}

void TFrmCadCaixa::PageControl1Change() {
    // Without a station code there is nothing to list.
    if (Codigo() > 0) CarregaIndices();
}

// Reads both lists again from the database, whichever page is shown. The code must stay in the
// first column, because ExcluiIndice takes it from there.
void TFrmCadCaixa::CarregaIndices() {
    std::vector<std::vector<std::string>> linhas;
    for (const auto& g : caixas_.IndicesEcf(Codigo())) linhas.push_back({std::to_string(g.grupo), g.nome, g.indice, g.r03});
    detail::PoeLinhas(GridGrp, linhas);
    // The same vector is used for the second grid and has to be emptied first, or the ICMS groups
    // would show among the payment forms.
    linhas.clear();
    for (const auto& f : caixas_.IndicesForma(Codigo()))
        linhas.push_back({std::to_string(f.forma), f.descricao, f.indice, f.descricaoEcf});
    detail::PoeLinhas(GridForma, linhas);
}

// Common end of both index saves. On a refusal the typed values stay for correction; on success
// the list is read again and the inputs are cleared for the next row, with the focus back on the
// code.
void TFrmCadCaixa::AposGravarIndice(const common::Resultado& r, common::CampoCodigo& campo, common::TEdit* indice,
                                    const char* faltaIndice, common::TEdit* extra, const char* faltaExtra) {
    if (!r.ok) {
        Mensagem(r);
        // Compared by content with the message from Caixas. If the wording there changes, the
        // message still shows but the focus no longer moves to the empty input.
        if (r.mensagem == faltaIndice) indice->SetFocus();
        else if (r.mensagem == faltaExtra) extra->SetFocus();
        return;
    }
    CarregaIndices();
    campo.Limpa();
    indice->SetText("");
    extra->SetText("");
    // Here Codigo() is the field's own input, not this form's method for the station code.
    campo.Codigo().SetFocus();
}

// Shared by both grids; the caller passes what to delete for a given code.
void TFrmCadCaixa::ExcluiIndice(ui::StringGrid* grade, const std::function<common::Resultado(int)>& exclui) {
    const int linha = grade->Row();
    // Row 0 is the heading, so a grid with no entries has RowCount 1 and no row that passes this
    // test.
    if (Codigo() == 0 || linha < 1 || linha >= grade->RowCount()) return;
    if (!Sim("Confirma a Exclusão do Item?", "Atenção")) return;
    const auto r = exclui(platform::sys::StrToInt(grade->Cells(0, linha)));
    if (!r.ok) Mensagem(r);
    // Read again even after a refusal, so the grid shows what the database holds.
    CarregaIndices();
}

// The group is checked again inside GravaIndiceEcf, so the save does not depend on the code field
// having refused a wrong one. The two message texts must equal those Caixas returns.
void TFrmCadCaixa::BtnGravaGrpClick() {
    if (Codigo() == 0) return;
    AposGravarIndice(caixas_.GravaIndiceEcf(Codigo(), campoGrp_->Inteiro(), EdtIndiceECF->Text(), EdtIndiceR03->Text()),
                     *campoGrp_, EdtIndiceECF, "Digite o Índice ECF", EdtIndiceR03, "Digite o Índice R03");
}

void TFrmCadCaixa::BtnExcluiGrpClick() {
    // The station is read from the screen when the deletion runs, and the group comes from the
    // selected row, not from the code input.
    ExcluiIndice(GridGrp, [this](int grupo) { return caixas_.ExcluiIndiceEcf(Codigo(), grupo); });
}

void TFrmCadCaixa::BtnGravaFormaClick() {
    if (Codigo() == 0) return;
    // The same flow as for the groups, with the payment form's field, inputs and messages.
    AposGravarIndice(
        caixas_.GravaIndiceForma(Codigo(), campoForma_->Inteiro(), EdtIndiceForma->Text(), EdtDescricaoECF->Text()),
        *campoForma_, EdtIndiceForma, "Digite o Índice da Forma no ECF", EdtDescricaoECF, "Digite a Descrição no ECF");
}

void TFrmCadCaixa::BtnExcluiFormaClick() {
    ExcluiIndice(GridForma, [this](int forma) { return caixas_.ExcluiIndiceForma(Codigo(), forma); });
}

// The caller gets a window limited to one company; who frees it depends on the owner passed, and
// CriaConsulta passes none.
common::TFrmConsTabela* CriaTFrmConsCaixa(ui::Component* owner, ContextoEstacoes ctx) {
    auto* f = new common::TFrmConsTabela(owner, ctx.db, ConsCaixa(), "Consulta de Caixa",
                                         {{"COD_CAI", "CÓD.", 60}, {"DESC_CAI", "DESCRIÇÃO", 380}});
    f->SetName("FrmConsCaixa");
    // Supplies the :EMP named in ConsCaixa's condition. The name must be the same in both places.
    f->filtros["EMP"] = platform::db::Value(ctx.codEmp);
    return f;
}

// Takes a function and not a ready context, so each choice opens the form with the context valid
// at that moment. The lambda keeps its own copy of it, since it runs long after this call has
// returned.
void RegistraReceptoresCaixa(std::function<ContextoEstacoes()> ctx) {
    common::ReceptoresDe("FrmConsCaixa").Registrar(1, [ctx](const common::Escolha& e) {
        // The right is asked before the form is made, so a refusal leaves nothing to free.
        if (!common::EntraNoForm("C016")) return;
        auto* f = new TFrmCadCaixa(nullptr, ctx());
        // The form has no owner, so closing it must also free it.
        f->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
        // If the station is gone by the time it is read, the form still opens, only without
        // values.
        if (auto v = f->Servico().Ler(platform::sys::StrToInt(e.codigo))) f->Mostra(*v);
        f->Show();
    });
}

}  // namespace backoffice::stations
