/*
 * Runs a two-page window: the list of a day's maps, and one map's header with its totalisers. OK
 * loads mapas_, whose order the list's rows follow, and inserting or altering moves to the second
 * page. There inserindo_ chooses between insert and update, while the hidden EdtCodigo carries the
 * map's code to the line operations. Totalisers need that code, so their group box stays disabled
 * on a new map until the header is saved. The overrides supply the base form with rows, totals and
 * the header's save and delete; tot_ mirrors the totaliser grid row by row.
 */
#include "backoffice/purchases/mapa_form.h"

#include <backoffice/base/cliques.h>
#include "backoffice/purchases/notas_forms_comum.h"

#include <common/data_digitada.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>

namespace backoffice::purchases {

using namespace detail;

namespace {

// For display only, with thousands separators and two decimals; stored values do not pass through
// it.
std::string Dinheiro(Currency v) { return platform::sys::FormatFloat(",0.00", v.ToDouble()); }

// Strict reading for the header's save: blank or non-numeric text throws the ErroNota that
// GravaCabecalho shows. Calls that pass text instead of a control, as in Codigo, resolve to a
// different overload.
int Inteiro(const common::TEdit* e) {
    int n = 0;
    if (!platform::sys::TryStrToInt(Trim(e->Text()), n)) throw ErroNota("Erro ao gravar o Mapa Resumo");
    return n;
}

common::DefinicaoCabecalho BotoesProprios() {
    common::DefinicaoCabecalho d;
    d.barraPropria = true;
    return d;
}

}  // namespace

void TFrmMapaResumo::TeclaDaJanela(ui::Word& key, ui::ShiftState) {
    // As "&Sair": the window's own buttons, not the register's toolbar, are its way out.
    if (key != ui::VK_ESCAPE) return;
    // Zeroed before closing so that the Esc counts as consumed.
    key = 0;
    Close();
}

// Static and given the form by reference because it runs while the base is being constructed,
// before this class's own members exist. It may only capture f; tot_ is first touched when a line
// is deleted.
common::DefinicaoItens TFrmMapaResumo::Totalizadores(TFrmMapaResumo& f) {
    common::DefinicaoItens d;
    d.colunas = {{"", "GRUPO", 100}, {"", "DESCRIÇÃO", 300}, {"", "VALOR", 100}, {"", "R03", 100}};
    d.perguntaNaoPorPadrao = true;
    d.erroExclusao = "";
    // Turns a grid row into a group code through tot_, so the rows shown and tot_ must be the same
    // list in the same order. A row outside tot_ makes at() throw instead of deleting another
    // group.
    d.exclui = [&f](int codigo, int linha) {
        ExcluiTotalizador(f.db_, codigo, f.tot_.at(static_cast<std::size_t>(linha)).codGrp);
    };
    return d;
}

// Controls are created before the handlers that use them are wired, and Criado() comes last, when
// the group field, the button aliases and OnShow are already set.
TFrmMapaResumo::TFrmMapaResumo(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TFrmMestreDetalhe(owner, db, BotoesProprios(), Totalizadores(*this)), codEmp_(codEmp) {
    SetName("FrmMapaResumo");
    SetCaption("Mapa Resumo");
    SetKeyPreview(true);  // Esc from any field reaches TeclaDaJanela
    // Enter moves to the next control, and presses a focused button.
    TeclasDeNavegacao(true, false, true);
    SetClientSize(780, 560);
    EdtDataMov = Cria<common::TMaskEdit>(this, this, "EdtDataMov", "Data Movimento", 8, 4, 90);
    EdtDataMov->SetEditMask("!99/99/0000;1;_");
    BtnOK = Botao(this, this, "BtnOK", "&OK", 104, 20);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 690, 20);
    Paginas = new ui::PageControl(this);
    Paginas->SetParent(this);
    Paginas->SetBounds(0, 54, 780, 506);
    Abas(Paginas, {{&PagLista, "Mapas"}, {&PagMapa, "Mapa"}});

    // BtnOKClick pushes its cells in this same order; a column added or moved here must be matched
    // there.
    std::vector<common::ColunaItens> mapas;
    for (const char* t : {"CHECKOUT", "NÚMERO SÉRIE", "COO INICIAL", "COO FINAL", "GT INICIAL", "GT FINAL", "CRZ", "CRO"})
        mapas.push_back({"", t, 92});
    GridMapas = CriaGradeDeTexto(PagLista, {8, 8, 760, 420}, "GridMapas", mapas);
    BtnIncluir = Botao(this, PagLista, "BtnIncluir", "&Incluir", 8, 436);
    BtnAlterar = Botao(this, PagLista, "BtnAlterar", "&Alterar", 94, 436);
    BtnExcluir = Botao(this, PagLista, "BtnExcluir", "&Excluir", 180, 436);

    auto* p = PagMapa;
    // Never shown: it holds the code of the map being edited and is blank for a new one.
    EdtCodigo = Poe<common::TEdit>(this, p, "EdtCodigo", 0, 0, 10);
    EdtCodigo->SetVisible(false);
    EdtCheck = Cria<common::TEdit>(this, p, "EdtCheck", "CheckOUT", 8, 4, 60);
    EdtSerie = Cria<common::TEdit>(this, p, "EdtSerie", "Número Série", 74, 4, 160);
    // Read-only because the number comes from the cash register's lookup or from the saved map.
    EdtSerie->SetReadOnly(true);
    EdtCOOIni = Cria<common::TEdit>(this, p, "EdtCOOIni", "COO Inicial", 240, 4, 80);
    EdtCOOFin = Cria<common::TEdit>(this, p, "EdtCOOFin", "COO Final", 326, 4, 80);
    EdtGTIni = Cria<common::TCurrencyEdit>(this, p, "EdtGTIni", "GT Inicial", 412, 4, 120);
    EdtGTFin = Cria<common::TCurrencyEdit>(this, p, "EdtGTFin", "GT Final", 538, 4, 120);
    EdtCRZ = Cria<common::TEdit>(this, p, "EdtCRZ", "CRZ", 8, 46, 60);
    EdtCancel = Cria<common::TEdit>(this, p, "EdtCancel", "Cont.Doc.Canc.", 74, 46, 90);
    EdtCRO = Cria<common::TEdit>(this, p, "EdtCRO", "CRO", 170, 46, 40);
    EdtCRO->SetMaxLength(2);
    EdtDataEmissao = Cria<common::TMaskEdit>(this, p, "EdtDataEmissao", "Emissão Red.Z", 216, 46, 90);
    EdtDataEmissao->SetEditMask("!99/99/0000;1;_");
    EdtHoraEmissao = Cria<common::TMaskEdit>(this, p, "EdtHoraEmissao", "Hora Red.Z", 312, 46, 80);
    EdtHoraEmissao->SetEditMask("!99:99:99;1;_");
    BtnGravar = Botao(this, p, "BtnGravar", "&Gravar", 420, 62);
    BtnVoltar = Botao(this, p, "BtnVoltar", "&Voltar", 506, 62);
    BtnIncluir2 = Botao(this, p, "BtnIncluir2", "&Incluir", 592, 62);
    GBTot = Poe<ui::GroupBox>(this, p, "GBTot", 8, 96, 760, 300);
    GBTot->SetCaption("TOTALIZADORES");
    EdtGrupo = Cria<common::TEdit>(this, GBTot, "EdtGrupo", "Grupo", 8, 20, 60);
    EdtNomeGrupo = Cria<common::TEdit>(this, GBTot, "EdtNomeGrupo", "Descrição do Grupo", 74, 20, 260);
    EdtNomeGrupo->SetReadOnly(true);
    EdtValor = Cria<common::TCurrencyEdit>(this, GBTot, "EdtValor", "Valor", 340, 20, 110);
    CriaBotoesDaLinha(GBTot, {460, 36, 80, 26}, {546, 36, 80, 26}, "&Gravar", "&Excluir", "BtnGravaTot", "BtnExcluiTot");
    // The base creates the two line buttons; these are second names for the same controls, not
    // further buttons. The BtnGravaClick and BtnExcluiClick overrides in the header send the
    // base's actions to the totaliser methods.
    BtnGravaTot = BtnGrava;
    BtnExcluiTot = BtnExclui;
    // No columns are given here; those of the totalisers are declared in Totalizadores.
    GridTot = CriaGradeDeTexto(GBTot, {8, 70, 740, 220}, "GridTot");
    LblTotalDia = Poe<ui::Label>(this, p, "LblTotalDia", 8, 404, 250, 18);
    LblTotalDigitado = Poe<ui::Label>(this, p, "LblTotalDigitado", 260, 404, 250, 18);
    LblDiferenca = Poe<ui::Label>(this, p, "LblDiferenca", 520, 404, 250, 18);

    for (auto* e : {EdtCheck, EdtCOOIni, EdtCOOFin, EdtCRZ, EdtCancel, EdtCRO}) SoDigitos(e);
    // Both insert buttons share one handler, so another map can be started from the map page
    // without going back to the list.
    LigaCliques(this, {{BtnOK, &TFrmMapaResumo::BtnOKClick}, {BtnSair, &TFrmMapaResumo::Close},
                       {BtnIncluir, &TFrmMapaResumo::BtnIncluirClick},
                       {BtnIncluir2, &TFrmMapaResumo::BtnIncluirClick},
                       {BtnAlterar, &TFrmMapaResumo::BtnAlterarClick},
                       {BtnExcluir, &TFrmMapaResumo::BtnExcluirClick}});
    BtnGravar->OnClick = [this](ui::Component&) { BtnGravarClick(); };
    // The list is read again on the way back so that it shows what was saved meanwhile, for the
    // date now in EdtDataMov.
    BtnVoltar->OnClick = [this](ui::Component&) {
        Paginas->SetActivePage(PagLista);
        BtnOKClick();
    };
    EdtCheck->OnExit = [this](ui::Component&) { EdtCheckExit(); };
    // An empty group is left alone: the totaliser is typed without one.
    common::DefinicaoCampoCodigo grupo;
    grupo.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        int g = 0;
        platform::sys::TryStrToInt(codigo, g);
        const auto nome = GrupoEcf(db_, g);
        if (!nome) return std::nullopt;
        return common::CodigoAchado{"", *nome};
    };
    grupo.mensagem = "Grupo não Cadastrado";
    grupo.mensagemErro = "Erro ao buscar o grupo";
    // F2: the lookup of Tag 16 hands back only the groups of the ECF.
    common::PorClasse(
        grupo, [this](const std::string& c, int t) { if (AbreForm) AbreForm(c, t); }, "FrmConsGRP", "TFrmConsGRP",
        16, "");
    grupo.focoAposConsulta = EdtValor;
    // Leaving the group field towards the grid, Voltar or the date skips the check, so a
    // half-typed code does not get in the way of someone leaving the line.
    grupo.semVerificar = [this] {
        return GridTot->Focused() || BtnVoltar->Focused() || EdtDataMov->Focused() || Trim(EdtGrupo->Text()).empty();
    };
    grupo.aoAchar = [this](const common::CodigoAchado&) { Foca(EdtValor); };
    campoGrupo_ = &Campo(*EdtGrupo, *EdtNomeGrupo, std::move(grupo));
    // Shows the day's total as soon as either GT field is left: 1000.00 to 1250.50 gives 250.50.
    // Both values become Currency before the subtraction, which keeps binary rounding out of the
    // result. The typed total and the difference are brought up to date only by ItensLidos.
    for (auto* g : {EdtGTIni, EdtGTFin})
        g->OnExit = [this](ui::Component&) {
            LblTotalDia->SetCaption("Total do Dia: " +
                                    Dinheiro(Currency::FromDouble(EdtGTFin->Value()) - Currency::FromDouble(EdtGTIni->Value())));
        };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// The outcome of the parse is not reported, so code that must refuse a bad date checks the field
// first, as GravaCabecalho does with DatasValidas.
platform::sys::TDateTime TFrmMapaResumo::Movimento() const {
    platform::sys::TDateTime d = 0;
    platform::sys::TryStrToDate(EdtDataMov->Text(), d);
    return d;
}

// Proposes today's date but reads no maps; the list is filled when OK is pressed.
void TFrmMapaResumo::FormShow() {
    Paginas->SetActivePage(PagLista);
    EdtDataMov->SetText(platform::sys::DateToStr(platform::sys::Date()));
    Foca(EdtDataMov);
}

// Replaces mapas_ and redraws the grid from it in one go, keeping row and index equal. Pointers
// obtained from MapaEscolhido are invalid after this.
void TFrmMapaResumo::BtnOKClick() {
    mapas_ = MapasDoDia(db_, codEmp_, Movimento());
    std::vector<std::vector<std::string>> linhas;
    for (const MapaResumo& m : mapas_)
        linhas.push_back({std::to_string(m.checkout), m.serie, std::to_string(m.contadores.cooInicial),
                          std::to_string(m.contadores.cooFinal), Dinheiro(m.contadores.gtInicial),
                          Dinheiro(m.contadores.gtFinal), std::to_string(m.contadores.crz),
                          std::to_string(m.contadores.cro)});
    MostraLinhas(*GridMapas, linhas);
}

// Null when no row is current or when the row has no map behind it, as can happen with an empty
// list. The pointer leads into mapas_, so it must not be kept across a reload.
const MapaResumo* TFrmMapaResumo::MapaEscolhido() const {
    const int r = LinhaAtual(*GridMapas);
    return r < 0 || r >= static_cast<int>(mapas_.size()) ? nullptr : &mapas_[static_cast<std::size_t>(r)];
}

int TFrmMapaResumo::Codigo() const { return Inteiro(EdtCodigo->Text()); }

void TFrmMapaResumo::LimpaMapa() {
    for (auto* e : {EdtCodigo, EdtCheck, EdtSerie, EdtCOOIni, EdtCOOFin, EdtCRZ, EdtCRO}) e->SetText("");
    EdtGTIni->SetValue(0);
    EdtGTFin->SetValue(0);
    // The cancelled-documents counter starts at "0" because a blank would be refused on saving;
    // the other counters have to be filled in or proposed.
    EdtCancel->SetText("0");
    EdtDataEmissao->SetText(platform::sys::DateToStr(Movimento()));
    EdtHoraEmissao->SetText("");
    LblTotalDia->SetCaption("Total do Dia: 0,00");
    LblTotalDigitado->SetCaption("Total Digitado: 0,00");
    LblDiferenca->SetCaption("Diferença: 0,00");
}

void TFrmMapaResumo::BtnIncluirClick() {
    if (!common::Acesso("M021", "I")) {
        common::MostraSemPermissao();
        return;
    }
    inserindo_ = true;
    // A totaliser is stored under the map's code, which a new map does not have yet;
    // GravaCabecalho enables the box again.
    GBTot->SetEnabled(false);
    LimpaMapa();
    LimpaItens();
    // Without clearing both the vector and the grid, the previous map's totalisers would still be
    // on screen under the new one.
    tot_.clear();
    MostraLinhas({});
    Paginas->SetActivePage(PagMapa);
    // Has to come after LimpaItens, which moves the focus to the group field.
    Foca(EdtCheck);
}

void TFrmMapaResumo::BtnAlterarClick() {
    const MapaResumo* escolhido = MapaEscolhido();
    if (!escolhido) return;
    if (!common::Acesso("M021", "A")) {
        common::MostraSemPermissao();
        return;
    }
    // Set before the register field gets the focus: with it false, EdtCheckExit does nothing, so a
    // saved map's counters are not overwritten by proposed ones.
    inserindo_ = false;
    LimpaMapa();
    const MapaResumo& m = *escolhido;
    EdtCodigo->SetText(std::to_string(m.codigo));
    EdtCheck->SetText(std::to_string(m.checkout));
    EdtSerie->SetText(m.serie);
    EdtCOOIni->SetText(std::to_string(m.contadores.cooInicial));
    EdtCOOFin->SetText(std::to_string(m.contadores.cooFinal));
    EdtGTIni->SetValue(m.contadores.gtInicial.ToDouble());
    EdtGTFin->SetValue(m.contadores.gtFinal.ToDouble());
    EdtCRZ->SetText(std::to_string(m.contadores.crz));
    EdtCancel->SetText(std::to_string(m.contCancel));
    EdtCRO->SetText(std::to_string(m.contadores.cro));
    EdtDataEmissao->SetText(platform::sys::DateToStr(m.dataEmissao));
    // The time is optional and shows as blank when absent. In this format "nn" stands for minutes,
    // as "mm" is the month.
    EdtHoraEmissao->SetText(m.horaEmissao ? platform::sys::FormatDateTime("hh:nn:ss", *m.horaEmissao) : std::string());
    GBTot->SetEnabled(true);
    // Comes after the code and the GT fields are filled: the totalisers are read by that code, and
    // the totals are worked out from those fields.
    BuscaItens();
    Paginas->SetActivePage(PagMapa);
    Foca(EdtCheck);
}

void TFrmMapaResumo::BtnExcluirClick() {
    // This test also protects ExcluiCabecalho, which uses the chosen map without checking for
    // null.
    if (!MapaEscolhido()) return;
    if (!common::Acesso("M021", "E")) {
        common::MostraSemPermissao();
        return;
    }
    if (!Sim("Confirma a Exclusão?")) return;
    try {
        ExcluiCabecalho();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao excluir");
    }
    // Runs after a failure too, so the list shows what the database really holds.
    BtnOKClick();
}

// The day's maps of the chosen map's cash register, with their totalisers.
void TFrmMapaResumo::ExcluiCabecalho() { ExcluiMapas(db_, codEmp_, MapaEscolhido()->checkout, Movimento()); }

// For a new map only, looks up the register's serial number and then proposes counters from its
// previous map. Nothing happens when the field is blank or the focus is going to Sair or Voltar,
// so a wrong register does not hold the user in the window.
void TFrmMapaResumo::EdtCheckExit() {
    if (!inserindo_ || BtnSair->Focused() || BtnVoltar->Focused() || Trim(EdtCheck->Text()).empty()) return;
    int checkout = 0;
    platform::sys::TryStrToInt(Trim(EdtCheck->Text()), checkout);
    std::optional<std::string> serie;
    try {
        serie = SerieDoCaixa(db_, codEmp_, checkout);
    } catch (const std::exception&) {
        ui::ShowMessage("erro ao buscar os dados do caixa");
        return;
    }
    if (!serie) {
        ui::ShowMessage("Caixa não cadastrado");
        Foca(EdtCheck);
        return;
    }
    EdtSerie->SetText(*serie);
    std::optional<ContadoresMapa> anterior;
    try {
        anterior = MapaAnterior(db_, codEmp_, checkout, Movimento());
    } catch (const std::exception&) {
        // The serial number found above stays filled in; only the proposal is given up, and the
        // counters can still be typed.
        ui::ShowMessage("Erro ao buscar a data da última redução");
        return;
    }
    // A register without an earlier map has nothing to propose, so its counters are typed by hand.
    if (!anterior) return;
    // Passed with its default values: what is already in the fields is not read, and the four
    // proposed counters replace it. The final COO and final GT are left for the user.
    ContadoresMapa digitado;
    const ContadoresMapa p = PropostaMapa(digitado, anterior);
    EdtCRO->SetText(std::to_string(p.cro));
    EdtCOOIni->SetText(std::to_string(p.cooInicial));
    EdtCRZ->SetText(std::to_string(p.crz));
    EdtGTIni->SetValue(p.gtInicial.ToDouble());
}

bool TFrmMapaResumo::BtnGravarClick() {
    // Its own flow skips the base's save: the shared check of every date and amount first.
    if (!common::CamposDaJanelaValidos(*this)) return false;
    const bool gravou = GravaCabecalho();
    // Runs after a refusal as well, so lines and totals are shown again with the GT values now on
    // screen.
    BuscaItens();
    if (gravou) Foca(EdtGrupo);  // a refusal leaves the focus on the field it names
    return gravou;
}

// Gathers the fields into a MapaResumo and saves it. The form changes state only after
// GravaMapaResumo returns, so a refused save leaves inserindo_ and the code as they were and can
// be tried again. Only ErroNota is caught here; other exceptions go on to the caller.
bool TFrmMapaResumo::GravaCabecalho() {
    try {
        MapaResumo m;
        // Read only for an existing map, since the blank code of a new one would be refused.
        if (!inserindo_) m.codigo = Inteiro(EdtCodigo);
        m.checkout = Inteiro(EdtCheck);
        if (!common::DatasValidas({EdtDataMov})) return false;
        // A register the lookup does not know is refused, however its field was left.
        if (inserindo_) {
            std::optional<std::string> serie;
            try {
                serie = SerieDoCaixa(db_, codEmp_, m.checkout);
            } catch (const std::exception&) {
                // Rethrown as ErroNota so that the outer catch shows this message; that catch
                // takes no other type.
                throw ErroNota("erro ao buscar os dados do caixa");
            }
            if (!serie) {
                ui::ShowMessage("Caixa não cadastrado");
                Foca(EdtCheck);
                return false;
            }
        }
        m.data = Movimento();
        m.contadores.cooInicial = Inteiro(EdtCOOIni);
        m.contadores.cooFinal = Inteiro(EdtCOOFin);
        m.contadores.gtInicial = Currency::FromDouble(EdtGTIni->Value());
        m.contadores.gtFinal = Currency::FromDouble(EdtGTFin->Value());
        m.contadores.crz = Inteiro(EdtCRZ);
        m.contCancel = Inteiro(EdtCancel);
        m.contadores.cro = Inteiro(EdtCRO);
        if (!platform::sys::TryStrToDate(EdtDataEmissao->Text(), m.dataEmissao)) throw ErroNota("Erro ao gravar o Mapa Resumo");
        // The mask's empty text keeps its separators: a time without a digit is none.
        const std::string h = Trim(EdtHoraEmissao->Text());
        // The lambda takes unsigned char because isdigit is undefined for negative values, which
        // accented characters can give as plain char.
        if (std::any_of(h.begin(), h.end(), [](unsigned char c) { return std::isdigit(c); })) {
            platform::sys::TDateTime t = 0;
            if (!platform::sys::TryStrToTime(h, t)) throw ErroNota("Erro ao gravar o Mapa Resumo");
            m.horaEmissao = t;
        }
        // Putting the returned code in the hidden field is what lets the totalisers be saved and
        // read from here on.
        EdtCodigo->SetText(std::to_string(GravaMapaResumo(db_, m, codEmp_, inserindo_)));
        // The map now exists: a second save updates it.
        inserindo_ = false;
        GBTot->SetEnabled(true);
        return true;
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        return false;
    }
}

// Uses the same exemptions as the field definition, so a direct call behaves like leaving the
// field.
void TFrmMapaResumo::EdtGrupoExit() {
    if (!campoGrupo_->Definicao().semVerificar()) campoGrupo_->Verifica();
}

void TFrmMapaResumo::BtnGravaTotClick() {
    // Leaving a blank group is allowed, saving one is not. The check after this ignores the
    // exemptions for leaving, so an unknown group is stopped here even if the field was left
    // through the grid.
    if (Trim(EdtGrupo->Text()).empty()) {
        ui::ShowMessage("Digite o código do grupo");
        Foca(EdtGrupo);
        return;
    }
    if (!campoGrupo_->Verifica()) return;
    GravaLinha(
        [this] {
            GravaTotalizador(db_, Codigo(), codEmp_, Inteiro(EdtCheck->Text()), Inteiro(EdtGrupo->Text()),
                             ValorDe(EdtValor));
        },
        "");
}

void TFrmMapaResumo::LimpaItens() {
    EdtGrupo->SetText("");
    EdtNomeGrupo->SetText("");
    EdtValor->SetValue(0);
    // Ready for the next totaliser; callers that want the focus elsewhere must set it afterwards.
    Foca(EdtGrupo);
}

// The typed group stays.
void TFrmMapaResumo::BtnExcluiTotClick() {
    // The lines are read again only when one was really deleted, so a declined question changes
    // nothing.
    if (ExcluiItemAtual()) BuscaItens();
}

// Besides returning the grid's cells it reloads tot_, which the delete action and ItensLidos rely
// on. A map without a code gives an empty list and no query. The cells follow the column order in
// Totalizadores.
std::vector<std::vector<std::string>> TFrmMapaResumo::LinhasDeTexto() {
    const int codigo = Codigo();
    tot_ = codigo > 0 ? TotalizadoresDoMapa(db_, codigo) : std::vector<TotalizadorGravado>{};
    std::vector<std::vector<std::string>> linhas;
    for (const auto& x : tot_) linhas.push_back({std::to_string(x.codGrp), x.nome, Dinheiro(x.valor), x.indice});
    return linhas;
}

// Needs tot_ as LinhasDeTexto left it. The GT values come from the screen, so the difference
// reflects what is typed even before it is saved. Each totaliser goes to ResumeMapa with its group
// type, not its code.
void TFrmMapaResumo::ItensLidos() {
    std::vector<TotalizadorMapa> t;
    for (const auto& x : tot_) t.push_back({x.tipoGrp, x.valor});
    const ResumoMapa s =
        ResumeMapa(Currency::FromDouble(EdtGTIni->Value()), Currency::FromDouble(EdtGTFin->Value()), t);
    LblTotalDia->SetCaption("Total do Dia: " + Dinheiro(s.totalDia));
    LblTotalDigitado->SetCaption("Total Digitado: " + Dinheiro(s.totalDigitado));
    LblDiferenca->SetCaption("Diferença: " + Dinheiro(s.diferenca));
    // The font is a copy, so the colour takes effect only through SetFont. Below zero is red:
    // -0.01 is red, while 0.00 and above are navy.
    ui::Font f = LblDiferenca->Font();
    f.color = s.diferenca < Currency() ? ui::clRed : ui::clNavy;
    LblDiferenca->SetFont(f);
}

}  // namespace backoffice::purchases
