/*
 * Drives the entry and exit of goods other than sales: a master-detail form that takes a
 * movement's header and lines, and a consult that finds movements already recorded. One pair of
 * classes serves both sides, and `origem_` picks the texts, look-ups and database calls. Saving
 * the header sets `aberta_`; lines are then recorded one by one, and Finalizar clears the mark and
 * hands the movement on for its invoice. `dentroEstado_` follows the party and `tipo_` follows the
 * type, and both feed the product look-up and the line writing, so the party is settled before the
 * type is read.
 */
#include "backoffice/purchases/outros_forms.h"

#include <common/data_digitada.h>
#include <backoffice/base/cliques.h>
#include "backoffice/purchases/notas_forms_comum.h"

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

using namespace detail;

namespace {

// Describes the item grid to the base form: how its query is opened, how a line is deleted, and
// its columns. The deletion goes through ExcluiItemOutroMovimento, so the stock is taken back with
// the line. `banco` is held by reference and must outlive the definition.
common::DefinicaoItens ItensDe(db::Database& banco, OrigemNota origem) {
    const bool e = origem == OrigemNota::OutraEntrada;
    auto d = LinhasDoLancamento(
        [origem](db::Query& q, int codigo) { AbreItensOutro(q, origem, codigo); },
        [&banco, origem](int codigo, int ordem) { ExcluiItemOutroMovimento(banco, origem, codigo, ordem); }, "");
    d.colunas = {{"ORDEM", "ORD", 40},       {"COD_PRO", "COD.", 60},    {"NOME_PRO", "DESCRIÇÃO DO PRODUTO", 240},
                 {"QUANT_ITEM", "QUANT.", 70}, {"DESCRICAO", "UND.", 50}, {"VALOR_ITEM", "VALOR", 70},
                 {"TOTAL", "TOTAL", 80},       {"CFOP", "CFOP", 50},      {"CST", "CST", 40},
                 {"ALIQ_ICMS", "ICMS (%)", 60}};
    // The reduction column belongs to exits and is added here so that it stands before IPI; an
    // entry goes straight from ICMS to IPI.
    if (!e) d.colunas.push_back({"REDUCAO_ICMS", "RED.ICMS (%)", 70});
    d.colunas.push_back({"IPI", e ? "IPI (%)" : "IPI(%)", 50});
    return d;
}

}  // namespace

// The base is built before `ctx_` and `origem_` exist, so its arguments come from the parameters;
// Entrada() can be asked from the body on. The body creates the controls first and then ties each
// code edit to its name edit through Campo, whose definitions capture `this`.
TFrmOutroMovimento::TFrmOutroMovimento(ui::Component* owner, db::Database& db, ContextoNota ctx, OrigemNota origem)
    : TFrmMestreDetalhe(owner, db, CabecalhoDeLancamento(AcessoOutro(origem), "Confirma a Exclusão do Acerto?"),
                        ItensDe(db, origem)), ctx_(std::move(ctx)),
      origem_(origem) {
    const bool e = Entrada();
    SetName(e ? "FrmOutrasEntradas" : "FrmOutrasSaidas");
    SetCaption(e ? "Outras Entradas" : "Outras Saídas");
    SetClientSize(860, 560);
    new ui::ToolButton(*ToolBar1, true);
    BtnFinaliza = new ui::ToolButton(*ToolBar1);
    BtnFinaliza->SetName("BtnFinaliza");
    BtnFinaliza->SetCaption("Finalizar");

    CriaPaineis({0, 0, 860, 50}, {0, 54, 860, 126});
    PanelCab->SetName("Panel3");
    PanelItens->SetName("Panel4");
    auto* p = PanelCab;
    EdtCodigo = Cria<common::TEdit>(this, p, "EdtCodigo", "Código", 8, 2, 60);
    EdtCodigo->SetReadOnly(true);
    EdtData = Cria<common::TMaskEdit>(this, p, "EdtData", "Data", 74, 2, 90);
    EdtData->SetEditMask("00/00/0000;1;_");
    EdtCodParte = Cria<common::TEdit>(this, p, e ? "EdtCodFor" : "EdtCodcli", e ? "Fornecedor" : "Cliente", 170, 2, 60);
    EdtNomeParte = Cria<common::TEdit>(this, p, e ? "EdtNomeFor" : "EdtNomecli", "", 234, 2, 240);
    EdtNomeParte->SetReadOnly(true);
    EdtCodTipo = Cria<common::TEdit>(this, p, "EdtCodTipo", e ? "Tipo de Entrada" : "Tipo de Saída", 480, 2, 50);
    EdtNomeTipo = Cria<common::TEdit>(this, p, "EdtNomeTipo", "", 534, 2, 200);
    EdtNomeTipo->SetReadOnly(true);
    EdtTotal = Cria<common::TCurrencyEdit>(this, p, "EdtTotal", "Total", 740, 2, 110);
    EdtTotal->SetReadOnly(true);

    auto* i = PanelItens;
    EdtCodPro = Cria<common::TEdit>(this, i, "EdtCodPro", "Produto", 8, 2, 100);
    EdtNomePro = Cria<common::TEdit>(this, i, "EdtNomePro", "", 112, 2, 300);
    EdtNomePro->SetReadOnly(true);
    EdtQuant = Cria<common::TCurrencyEdit>(this, i, "EdtQuant", "Quant.", 418, 2, 80);
    EdtQuant->SetDecimalPlaces(3);
    EdtValorUnit = Cria<common::TCurrencyEdit>(this, i, "EdtValorUnit", "Valor", 502, 2, 90);
    EdtValorUnit->SetDecimalPlaces(3);
    EdtTotalProd = Cria<common::TCurrencyEdit>(this, i, "EdtTotalProd", "Total", 596, 2, 100);
    EdtTotalProd->SetReadOnly(true);
    EdtEstoque = Cria<common::TCurrencyEdit>(this, i, "EdtEstoque", "Estoque", 700, 2, 90);
    EdtEstoque->SetDecimalPlaces(3);
    EdtEstoque->SetReadOnly(true);
    // Stock is checked on exits alone; on an entry the edit stays hidden and `estoqueLido_` is set
    // to zero.
    EdtEstoque->SetVisible(!e);
    EdtCodGRP = Cria<common::TEdit>(this, i, "EdtCodGRP", "Grupo ICMS", 8, 44, 60);
    EdtNomeGRP = Cria<common::TEdit>(this, i, "EdtNomeGRP", "", 72, 44, 200);
    EdtNomeGRP->SetReadOnly(true);
    EdtCST = Cria<common::TEdit>(this, i, "EdtCST", "CST", 278, 44, 50);
    EdtCST->SetMaxLength(3);
    EdtAliqICMS = Cria<common::TCurrencyEdit>(this, i, "EdtAliqICMS", "ICMS (%)", 334, 44, 70);
    EdtAliqICMS->SetReadOnly(true);
    EdtBCR = Cria<common::TCurrencyEdit>(this, i, "EdtBCR", "BCR (%)", 408, 44, 70);
    EdtAliqIPI = Cria<common::TCurrencyEdit>(this, i, "EdtAliqIPI", "IPI (%)", 482, 44, 70);
    CriaBotoesDaLinha(i, {600, 60, 80, 26}, {686, 60, 80, 26}, "&Grava", "&Exclui");
    CriaGrade(Panel1, {0, 184, 860, 310});

    {
        auto d = DefCampo(e ? "FrmConsFor" : "FrmConsCli", e ? "TFrmConsFor" : "TFrmConsCli", e ? 13 : 15,
                          e ? "TFrmCadFor" : "TFrmCadCli");
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const int cod = Inteiro(c);
            const auto nome = Entrada() ? NomeFornecedor(db_, cod) : NomeCliente(db_, cod);
            if (!nome) return std::nullopt;
            return common::CodigoAchado{"", *nome};
        };
        d.mensagem = e ? "Fornecedor não Cadastrado" : "Cliente não Cadastrado";
        // The party decides whether the operation is inside the state. The look-ups of type and
        // product both take `dentroEstado_`, so a party found here changes what they read next.
        d.aoAchar = [this](const common::CodigoAchado&) {
            dentroEstado_ = DestinatarioNoEstado(db_, ctx_.codEmp, Entrada(), Inteiro(EdtCodParte->Text()));
        };
        campoParte_ = &Campo(*EdtCodParte, *EdtNomeParte, std::move(d));
    }
    {
        auto d = DefCampo("FrmConsTipoES", "TFrmConsTipoES", e ? 3 : 2, "TFrmCadTipoES");
        // This look-up checks the code and brings the name. The type's data for the lines is read
        // apart, by LeTipo, once the header is saved or a movement is shown.
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const auto t = LeTipoOutro(db_, origem_, Inteiro(c), dentroEstado_);
            if (!t) return std::nullopt;
            return common::CodigoAchado{"", t->nome};
        };
        d.mensagem = e ? "Tipo de Outras Entradas não Cadastrado" : "Tipo de Outras Saídas não Cadastrado";
        // An empty type is a read that fails, as a refused one.
        d.vazioSemMensagem = false;
        d.mensagemVazio = d.mensagemErro =
            e ? "Erro ao Buscar o Tipo de Outras Entradas" : "Erro ao Buscar o Tipo de Outras Saídas";
        d.focoAposConsulta = EdtCodParte;
        campoTipo_ = &Campo(*EdtCodTipo, *EdtNomeTipo, std::move(d));
    }
    {
        auto d = DefCampo("FrmConsProd", "TFrmConsProd", e ? 10 : 9, "TFrmCadProduto");
        // The field carries just a code and a name, so the whole product is kept in `produtoLido_`
        // for aoAchar to fill in the rest of the line. A failed search leaves it empty, which
        // aoLimpar relies on. The code handed back is the product's own and may differ from the
        // text typed.
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            produtoLido_ = LeProdutoOutro(db_, c, tipo_, dentroEstado_);
            if (!produtoLido_) return std::nullopt;
            estoqueLido_ = Entrada() ? Currency() : EstoqueDoProduto(db_, produtoLido_->codPro, ctx_.codEmp);
            return common::CodigoAchado{std::to_string(produtoLido_->codPro), produtoLido_->nome};
        };
        d.mensagem = "Produto não Cadastrado";
        d.mensagemErro = "Erro ao Buscar o Produto";
        d.soDigitos = false;
        d.vazioSemMensagem = false;
        d.vazioSoVolta = true;
        // Going to the toolbar or the item grid does not check the product, so a half-typed code
        // does not stop the user from cancelling or picking a line.
        d.semVerificar = [this] { return BarraTemFoco() || DBGrid1->Focused(); };
        d.aoAchar = [this](const common::CodigoAchado&) {
            // A row of the lookup brings code and name only; its look-up follows.
            if (!produtoLido_ || Inteiro(EdtCodPro->Text()) != produtoLido_->codPro) return;
            // Past the test above, the product held is the one whose code stands in the edit, so
            // price, group, CST and reduction cannot come from an earlier search.
            const ProdutoOutro& p = *produtoLido_;
            EdtValorUnit->SetValue(p.valor.ToDouble());
            EdtCodGRP->SetText(p.codGrp > 0 ? std::to_string(p.codGrp) : std::string());
            EdtCST->SetText(p.cst);
            EdtBCR->SetValue(p.reducao.ToDouble());
            if (!Entrada()) EdtEstoque->SetValue(estoqueLido_.ToDouble());
            // The group's code was set by the program and the user has not left that edit, so its
            // check is called here; it brings the group's name and its ICMS rate.
            EdtCodGRPExit();
        };
        // The stock shown goes to zero only when no product is held; a clearing that happens with
        // one read keeps its figure.
        d.aoLimpar = [this] {
            if (!produtoLido_) EdtEstoque->SetValue(0);
        };
        // Turns back a product picked in the consult when the company does not allow negative
        // stock. A stock of 0 is refused and 0.001 passes. A blank name means no product was
        // found, so there is nothing to say about its stock.
        d.aposConsulta = [this] {
            if (!Entrada() && !negativo_ && !Trim(EdtNomePro->Text()).empty() && EdtEstoque->Value() <= 0) {
                ui::ShowMessage("Produto sem estoque");
                for (auto* c : {EdtCodPro, EdtNomePro}) c->SetText("");
                EdtEstoque->SetValue(0);
            }
        };
        // The two edits are of different classes, and the cast gives the conditional a single
        // pointer type.
        d.focoAposConsulta = e ? static_cast<ui::Control*>(EdtQuant) : EdtCodPro;
        campoProduto_ = &Campo(*EdtCodPro, *EdtNomePro, std::move(d));
    }
    {
        auto d = DefCampo("FrmConsGRP", "TFrmConsGRP", e ? 20 : 19, "TFrmCadGICMS");
        // The rate has no place in CodigoAchado, so it is written to its edit while searching;
        // aoLimpar sets it back to zero when the group is cleared.
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const auto g = LeGrupoIcms(db_, Inteiro(c));
            if (!g) return std::nullopt;
            EdtAliqICMS->SetValue(g->aliquota.ToDouble());
            return common::CodigoAchado{"", Trim(g->nome)};
        };
        d.mensagem = "Grupo de ICMS não Cadastrado";
        // An empty group is a read that fails, as a refused one.
        d.vazioSemMensagem = false;
        d.mensagemVazio = d.mensagemErro = "Erro ao buscar o grupo de icms";
        d.semVerificar = [this] { return BarraTemFoco() || DBGrid1->Focused(); };
        d.aoLimpar = [this] { EdtAliqICMS->SetValue(0); };
        d.verificaAposConsulta = true;  // a chosen group brings its rate as a typed one
        d.volta = [](ui::Control&) {};  // the group's message keeps the focus where it went
        campoGrupo_ = &Campo(*EdtCodGRP, *EdtNomeGRP, std::move(d));
    }
    // An unreadable date sends the focus back, unless the user left for the toolbar, where Cancel
    // must stay within reach.
    EdtData->OnExit = [this](ui::Component&) {
        platform::sys::TDateTime d;
        if (BarraTemFoco() || platform::sys::TryStrToDate(EdtData->Text(), d)) return;
        ui::ShowMessage("Data Inválida");
        Volta(EdtData);
    };
    // The line's total follows either edit and is worked out in Currency: 2.5 at 4.00 shows 10.00.
    // It is for display; the line is written from quantity and value.
    for (auto* c : {EdtQuant, EdtValorUnit})
        c->OnChange = [this](ui::Component&) { EdtTotalProd->SetValue((ValorDe(EdtQuant) * ValorDe(EdtValorUnit)).ToDouble()); };
    // The code fields see the key first. One that uses it ends the handling, so the form's own
    // shortcuts do not act on the same key.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState s) {
        for (auto* c : {campoParte_, campoTipo_, campoProduto_, campoGrupo_})
            if (c->UsaTecla(k)) return;  // the field's own lookup or register
        FormKeyDown(k, s);
    };
    BtnFinaliza->OnClick = [this](ui::Component&) { BtnFinalizaClick(); };
    // An open movement keeps the form from closing until it is finished. Otherwise `fechando_`
    // copies the answer as it stands, so a close already refused does not mark the form as
    // closing.
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        if (aberta_) {
            ui::ShowMessage(Entrada() ? "Outras Entradas Aberta" : "Outras Saídas Aberta");
            pode = false;
            return;
        }
        fechando_ = pode;
    };
    if (!e) negativo_ = SaidasComEstoqueNegativo(db_, ctx_.codEmp);
    Criado();
}

// The body runs before members and base parts are destroyed, so the mark is already set when the
// teardown begins.
TFrmOutroMovimento::~TFrmOutroMovimento() { fechando_ = true; }

// The edit itself holds which movement is current: saving the header or showing a consulted row
// writes it, and lines, deletion and Finalizar read it. It is read-only to the user for that
// reason.
int TFrmOutroMovimento::Codigo() const { return Inteiro(EdtCodigo->Text()); }

bool TFrmOutroMovimento::AntesDeNovo() {
    // An open entry is refused too, as an exit: a new header would leave it without its total.
    if (aberta_) {
        ui::ShowMessage(Entrada() ? "Outras Entradas Aberta" : "Outras Saídas Aberta");
        return false;
    }
    // A close may have left the mark set; a new movement starts without it.
    fechando_ = false;
    return true;
}

// Today is offered as the date. The type is emptied because LeTipo replaces it only when it finds
// one, and the last movement's stock location would otherwise reach the new lines.
void TFrmOutroMovimento::PreparaInclusao() {
    EdtData->SetText(platform::sys::DateToStr(platform::sys::Date()));
    tipo_ = {};
    Foca(EdtData);
}

// The behaviour the code fields have in common: a code chosen in a consult is checked like a typed
// one, focus on the toolbar skips the check, and a refusal returns through Volta. Callers change
// the result before giving it to Campo, as product and group do with semVerificar.
common::DefinicaoCampoCodigo TFrmOutroMovimento::DefCampo(const char* consulta, const char* classe, int tag,
                                                         const char* cadastro) {
    auto d = CampoPorClasse(ctx_.abreForm, consulta, classe, tag, cadastro);
    d.verificaAposConsulta = true;
    d.semVerificar = [this] { return BarraTemFoco(); };
    d.volta = [this](ui::Control& c) { Volta(&c); };
    return d;
}

void TFrmOutroMovimento::EdtCodParteExit() {
    if (!BarraTemFoco()) campoParte_->Verifica();
}

void TFrmOutroMovimento::EdtCodTipoExit() {
    if (!BarraTemFoco()) campoTipo_->Verifica();
}

// Needs the type's edit and `dentroEstado_` already set. When the type is not found, `tipo_` keeps
// what it held.
void TFrmOutroMovimento::LeTipo() {
    if (auto t = LeTipoOutro(db_, origem_, Inteiro(EdtCodTipo->Text()), dentroEstado_)) tipo_ = *t;
}

// Saves the header and brings the form in line with it. On success the code returned goes to the
// edit and the movement counts as open. On a refusal the message is shown: with a blank party the
// focus goes there and nothing else changes, and in other cases the panels are set again, the
// items are read and the result is false.
bool TFrmOutroMovimento::GravaCabecalho() {
    if (!common::DatasValidas({EdtData})) return false;
    CabecalhoOutro c;
    c.origem = origem_;
    // 0 asks for a new movement; an altered header sends its own code.
    c.codOutra = inserindo_ ? 0 : Codigo();
    c.codEmp = ctx_.codEmp;
    // The result is not tested because DatasValidas has already passed this date.
    platform::sys::TryStrToDate(EdtData->Text(), c.data);
    c.codParte = EdtCodParte->Text();
    c.codEs = EdtCodTipo->Text();
    bool ok = false;
    try {
        EdtCodigo->SetText(std::to_string(GravaCabecalhoOutro(db_, c)));
        aberta_ = true;
        ok = true;
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        if (Trim(EdtCodParte->Text()).empty()) {
            Foca(EdtCodParte);
            return false;
        }
        aberta_ = false;
        AbrePaineis(true, false);
    }
    // The order matters: LeTipo reads the type for the side of the state found here, and the lines
    // recorded next use both.
    dentroEstado_ = DestinatarioNoEstado(db_, ctx_.codEmp, Entrada(), Inteiro(EdtCodParte->Text()));
    LeTipo();
    BuscaItens();
    return ok;
}

// An open entry cannot be cancelled and has to be finished, while an open exit can. Clearing
// `aberta_` when the header is the part being edited lets the form close or start again
// afterwards.
bool TFrmOutroMovimento::AntesDeCancelar() {
    if (Entrada() && aberta_) {
        ui::ShowMessage("Outras Entradas Aberta");
        return false;
    }
    if (CabecalhoAberto()) aberta_ = false;
    return true;
}

void TFrmOutroMovimento::Volta(ui::Control* c) {
    // The field the focus left for is not checked while a check sends it back.
    voltando_ = true;
    Foca(c);
    voltando_ = false;
}

void TFrmOutroMovimento::ExcluiCabecalho() {
    try {
        ExcluiOutroMovimento(db_, origem_, Codigo());
    } catch (const ErroNota&) {
        // Refused: the movement stays as it was (open or finished), its lines shown again.
        BuscaItens();
        // The same refusal goes on to the caller, so no message is shown here.
        throw;
    }
}

// The consult hands its row to Mostra before it closes. AbreForm is set ahead of ShowModal, since
// without it the consult's own look-ups open nothing.
void TFrmOutroMovimento::BtnConsultarClick() {
    TFrmConsOutros c(this, db_, ctx_.codEmp, origem_, [this](const LinhaConsultaOutro& l) { Mostra(l); });
    c.AbreForm = ctx_.abreForm;
    c.ShowModal();
}

// Fills the header from the consulted row, with no search for names the row already brings. Code
// and type go into their edits first because BuscaItens and LeTipo work from them, and the side of
// the state is found before the type is read.
void TFrmOutroMovimento::Mostra(const LinhaConsultaOutro& l) {
    SetTag(1);
    EdtCodigo->SetText(std::to_string(l.codOutra));
    EdtData->SetText(platform::sys::DateToStr(l.data));
    EdtCodTipo->SetText(std::to_string(l.codEs));
    EdtNomeTipo->SetText(l.tipo);
    EdtCodParte->SetText(std::to_string(l.codParte));
    EdtNomeParte->SetText(l.parte);
    EdtTotal->SetValue(l.total.ToDouble());
    dentroEstado_ = DestinatarioNoEstado(db_, ctx_.codEmp, Entrada(), l.codParte);
    LeTipo();
    BuscaItens();
    FormShow();
}

// Adds up the TOTAL column of the item query, so lines of 10.00 and 5.50 show 15.50 and a movement
// without lines shows zero. The sum runs from the cursor's position to the end, and First puts the
// grid back on its first line.
void TFrmOutroMovimento::ItensLidos() {
    auto& q = Itens();
    Currency total;
    for (; !q.Eof(); q.Next()) total += q.FieldByName("TOTAL").AsCurrency();
    q.First();
    EdtTotal->SetValue(total.ToDouble());
}

// Asks the field's own condition instead of BarraTemFoco alone, because focus on the grid skips
// this check too.
void TFrmOutroMovimento::EdtCodProExit() {
    if (!campoProduto_->Definicao().semVerificar()) campoProduto_->Verifica();
}

void TFrmOutroMovimento::EdtCodGRPExit() {
    if (!campoGrupo_->Definicao().semVerificar()) campoGrupo_->Verifica();
}

// Empties the edits of the line but leaves `produtoLido_`; the product field compares codes before
// using it, so the old product does not fill a new line.
void TFrmOutroMovimento::LimpaLinha() {
    for (auto* c : {EdtCodPro, EdtNomePro, EdtCodGRP, EdtNomeGRP, EdtCST}) c->SetText("");
    for (auto* c : {EdtQuant, EdtValorUnit, EdtTotalProd, EdtAliqICMS, EdtBCR, EdtAliqIPI, EdtEstoque}) c->SetValue(0);
}

// Records the line on screen. An entry sends no ICMS rate, as its call reads the rate from the
// group again, while an exit sends the rate shown together with the whole type. After a refusal
// the edits keep their values for correction; they are cleared once the line is written.
void TFrmOutroMovimento::BtnGravaClick() {
    if (Trim(EdtCodPro->Text()).empty()) {
        Foca(EdtCodPro);
        return;
    }
    try {
        if (Entrada()) {
            LinhaOutraEntrada l;
            l.codOutra = Codigo();
            l.codPro = Inteiro(EdtCodPro->Text());
            l.codEmp = ctx_.codEmp;
            l.codEs = Inteiro(EdtCodTipo->Text());
            l.local = tipo_.local;
            l.dentroEstado = dentroEstado_;
            l.quant = ValorDe(EdtQuant);
            l.valor = ValorDe(EdtValorUnit);
            l.codGrp = Inteiro(EdtCodGRP->Text());
            l.cst = EdtCST->Text();
            l.reducaoIcms = ValorDe(EdtBCR);
            l.ipi = ValorDe(EdtAliqIPI);
            IncluiItemOutraEntrada(db_, l);
        } else {
            LinhaOutraSaida l;
            l.codOutra = Codigo();
            l.codPro = Inteiro(EdtCodPro->Text());
            l.codEmp = ctx_.codEmp;
            l.local = tipo_.local;
            l.quant = ValorDe(EdtQuant);
            l.valor = ValorDe(EdtValorUnit);
            l.codGrp = Inteiro(EdtCodGRP->Text());
            l.cst = EdtCST->Text();
            l.aliqIcms = ValorDe(EdtAliqICMS);
            l.reducaoIcms = ValorDe(EdtBCR);
            l.ipi = ValorDe(EdtAliqIPI);
            IncluiLinhaOutraSaida(db_, l, tipo_, dentroEstado_);
        }
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        const std::string m = e.what();
        // The focus is chosen by the exact text of the refusal, so these strings must change
        // together with the messages thrown.
        if (m == "Digite a quantidade" || m == "Produto com estoque negativo") Foca(EdtQuant);
        else if (m == "Digite o valor") Foca(EdtValorUnit);
        return;
    }
    LimpaLinha();
    BuscaItens();
    Foca(EdtCodPro);
}

// Finishes the movement, then offers its data for the invoice. A refusal shows the message and
// opens the items again, with `aberta_` still set so that the user can correct and repeat.
void TFrmOutroMovimento::BtnFinalizaClick() {
    Currency total;
    try {
        FechaItens();
        total = FinalizaOutroMovimento(db_, origem_, Codigo());
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        BuscaItens();
        return;
    }
    // Cleared before the invoice is offered: the movement is finished even if no note is made, and
    // BtnNovoClick below would be turned back by AntesDeNovo while the mark stood.
    aberta_ = false;
    BuscaItens();
    DadosMovimento d;
    d.origem = origem_;
    d.codEmp = ctx_.codEmp;
    d.codParte = Inteiro(EdtCodParte->Text());
    d.codMovimento = Codigo();
    platform::sys::TryStrToDate(EdtData->Text(), d.emissao);
    // The total comes from the finishing call and not from the edit, so the note starts from the
    // recorded value.
    d.totalMovimento = total;
    d.tipoEmp = ctx_.tipoEmp;
    d.caixa = ctx_.caixa;
    d.codTpv = 1;
    // The lines are read from the database in the form the invoice takes, not from the grid.
    d.itens = ItensOutroMovimento(db_, origem_, Codigo());
    // Its note made, the next movement starts.
    if (ctx_.dadosNota && ctx_.dadosNota(d)) BtnNovoClick();
}

// --- consults ---

namespace {

// What tells the consult of other entries from that of other exits.
struct DefinicaoConsOutro {
    // The two definitions fill these fields by position, so a new field or another order must be
    // followed in both. The pointers refer to string literals, which last as long as the program.
    const char *nome, *titulo;
    const char *parte, *rotuloParte, *codParte, *nomeParte;  // the party: grid/combo, box, its edits
    const char *tipo, *tipoGrade, *todos;
    const char *semTipo, *semParte;
};

// Both sets of texts are built once and returned by reference. Any origin other than OutraEntrada
// gets the texts of exits.
const DefinicaoConsOutro& DefinicaoDe(OrigemNota origem) {
    static const DefinicaoConsOutro entradas{
        "FrmConsOutrasEntradas", "Consulta Outras Entradas", "FORNECEDOR", "Fornecedor", "EdtCodFor", "EdtNomeFor",
        "Tipo de Outras Entradas", "TIPO DE OUTRAS ENTRADAS", "Todos os Tipos de Outras Entradas",
        "Tipo de Outras Entradas não Cadastrado", "Fornecedor não Cadastrado"};
    static const DefinicaoConsOutro saidas{
        "FrmConsOutrasSaidas", "Consulta de Outras Saídas", "CLIENTE", "Cliente", "EdtCodCli", "EdtNomeCli",
        "Tipo de Outras Saídas", "TIPO DE OUTRAS SAÍDAS", "Todos os Tipos de Outras Saídas",
        "Tipo de Outras Saídas não Cadastrado", "Cliente não Cadastrado"};
    return origem == OrigemNota::OutraEntrada ? entradas : saidas;
}

}  // namespace

// The base receives an empty layout because the real one fills this class's members, which exist
// only once the body runs; MontaLayout builds it there. `escolhe` may be empty, and choosing a row
// then just closes the consult.
TFrmConsOutros::TFrmConsOutros(ui::Component* owner, db::Database& db, int codEmp, OrigemNota origem,
                               std::function<void(const LinhaConsultaOutro&)> escolhe, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), codEmp_(codEmp), codUsu_(codUsu), origem_(origem),
      escolhe_(std::move(escolhe)) {
    const DefinicaoConsOutro& d = DefinicaoDe(origem);
    auto data = [](common::TMaskEdit& e) { e.SetEditMask("!99/99/0000;1;_"); };
    auto soLeitura = [](common::TEdit& e) { e.SetReadOnly(true); };
    MontaLayout(
        {.nome = d.nome, .titulo = d.titulo, .largura = 820, .altura = 520,
         .pecas = {Peca<ui::Label>(nullptr, "", {8, 4, 140, 15}, "Consultar por"),
                   PecaLista(ComboCons, "ComboCons", {8, 20, 140}, {"CÓDIGO", d.parte, "DATA"}),
                   Peca(GB2, "GB2", {156, 4, 210, 54}, "Período")
                       .Com({Peca(EdtDataIni, "EdtDataIni", {8, 22, 90}, {}, data),
                             Peca(EdtDataFin, "EdtDataFin", {106, 22, 90}, {}, data)}),
                   Peca(GB3, "GB3", {374, 4, 300, 54})
                       .Com({Peca(EdtCod, "EdtCod", {8, 22, 80}, {}, [](common::TEdit& e) { SoDigitos(&e); }),
                             Peca(EdtCodParte, d.codParte, {8, 22, 60}),
                             Peca(EdtNomeParte, d.nomeParte, {72, 22, 220}, {}, soLeitura)}),
                   Peca(GB4, "GB4", {8, 62, 420, 54}, d.tipo)
                       .Com({Peca(EdtCodTipo, "EdtCodTipo", {8, 22, 50}),
                             Peca(EdtNomeTipo, "EdtNomeTipo", {62, 22, 200}, {}, soLeitura)}),
                   Peca(CheckTodos, "CheckTodos", {436, 80, 260, 20}, d.todos),
                   Peca(CheckEmp, "CheckEmp", {680, 20, 140, 20}, "Todas as Empresas"),
                   PecaGradeTexto(Grid, "Grid", {8, 122, 804, 350},
                                  {"COD.", "NOTA FISCAL", "DATA", d.parte, d.tipoGrade, "TOTAL", "EMP"},
                                  [](int c) {
                                      // Widths in the order of the seven headings, so `c` runs
                                      // from 0 to 6. They add up to 790, within the grid's 804.
                                      constexpr int larg[] = {60, 90, 90, 220, 200, 90, 40};
                                      return larg[c];
                                  },
                                  true),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {560, 482, 80, 26}),
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {646, 482, 80, 26}),
                   PecaBotao(BtnSair, "BtnSair", "Sair", {732, 482, 80, 26})},
         .pesquisa = [this] { BtnOkClick(); }, .escolha = [this] { BtnLocalizarClick(); }, .escFecha = true});
    ComboCons->OnChange = [this](ui::Component&) { AplicaTipo(); };
    // Ticking "all types" empties the code so that no hidden filter remains. Unticking enables the
    // box first, since a disabled control cannot take the focus.
    CheckTodos->OnClick = [this](ui::Component&) {
        GB4->SetEnabled(!CheckTodos->Checked());
        if (CheckTodos->Checked()) {
            EdtCodTipo->SetText("");
            EdtNomeTipo->SetText("");
        } else {
            Foca(EdtCodTipo);
        }
    };
    {
        common::DefinicaoCampoCodigo campo;
        campo.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            // Just the name is used here and no party has set a side of the state, so a fixed
            // `true` is passed.
            const auto t = LeTipoOutro(db_, origem_, Inteiro(c), true);
            if (!t) return std::nullopt;
            return common::CodigoAchado{"", t->nome};
        };
        campo.mensagem = d.semTipo;
        const bool e = origem_ == OrigemNota::OutraEntrada;
        campo.consulta = "FrmConsTipoES";
        campo.tag = e ? 5 : 4;
        // The tag is copied into the lambda because `campo` is moved away below. AbreForm is
        // tested at the click, as the opener sets it after construction.
        campo.abreConsulta = [this, tag = campo.tag] {
            if (AbreForm) AbreForm("TFrmConsTipoES", tag);
        };
        campoTipo_ = std::make_unique<common::CampoCodigo>(*EdtCodTipo, *EdtNomeTipo, std::move(campo));
    }
    {
        common::DefinicaoCampoCodigo campo;
        campo.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const int cod = Inteiro(c);
            const auto nome = origem_ == OrigemNota::OutraEntrada ? NomeFornecedor(db_, cod) : NomeCliente(db_, cod);
            if (!nome) return std::nullopt;
            return common::CodigoAchado{"", *nome};
        };
        campo.mensagem = d.semParte;
        // Leaving for Sair skips the check, so a wrong code does not hold the user in the consult.
        campo.semVerificar = [this] { return BtnSair->Focused(); };
        const bool e = origem_ == OrigemNota::OutraEntrada;
        campo.consulta = e ? "FrmConsFor" : "FrmConsCli";
        campo.tag = e ? 14 : 16;
        campo.abreConsulta = [this, e] {
            if (AbreForm) AbreForm(e ? "TFrmConsFor" : "TFrmConsCli", e ? 14 : 16);
        };
        campoParte_ = std::make_unique<common::CampoCodigo>(*EdtCodParte, *EdtNomeParte, std::move(campo));
    }
    LigaLinhas(Grid, 1, 3);
    // The consult starts by date, and AplicaTipo below sets the boxes to match.
    ComboCons->SetItemIndex(2);
    Criado();
    AplicaTipo();
}

// Resets the filters and shows those of the chosen search: 0 is by code, 1 by party and 2 by date.
// By code the period is shut; by party both the party and the period are open; by date the party
// edits are visible but disabled and empty, so they filter nothing.
void TFrmConsOutros::AplicaTipo() {
    CheckTodos->SetChecked(true);
    EdtCodTipo->SetText("");
    EdtNomeTipo->SetText("");
    GB4->SetEnabled(false);
    const int k = ComboCons->ItemIndex();
    const std::string hoje = platform::sys::DateToStr(platform::sys::Date());
    EdtCod->SetVisible(k == 0);
    EdtCodParte->SetVisible(k != 0);
    EdtNomeParte->SetVisible(k != 0);
    for (auto* c : {EdtCod, EdtCodParte, EdtNomeParte}) c->SetText("");
    GB3->SetEnabled(k != 2);
    GB3->SetCaption(k == 0 ? "Código" : k == 1 ? DefinicaoDe(origem_).rotuloParte : "");
    GB2->SetEnabled(k != 0);
    // Both ends start as today, a period of one day.
    if (k != 0) {
        EdtDataIni->SetText(hoje);
        EdtDataFin->SetText(hoje);
    }
    // The focus moves last, when the box that receives it is already enabled.
    if (k == 0) Foca(EdtCod);
    else if (k == 1) Foca(EdtCodParte);
    else Foca(EdtDataIni);
}

// Builds the filter from the boxes and fills the grid. `linhas_` is replaced only when the search
// returns, so after a refusal the rows kept and the rows on screen still agree.
void TFrmConsOutros::BtnOkClick() {
    FiltroOutro f;
    const int k = ComboCons->ItemIndex();
    f.tipo = k == 0 ? ConsultaOutro::Codigo : k == 1 ? ConsultaOutro::Parte : ConsultaOutro::Data;
    f.codigo = EdtCod->Text();
    f.codParte = EdtCodParte->Text();
    // 0 stands for every type.
    f.codEs = CheckTodos->Checked() ? 0 : Inteiro(EdtCodTipo->Text());
    platform::sys::TryStrToDate(EdtDataIni->Text(), f.inicio);
    platform::sys::TryStrToDate(EdtDataFin->Text(), f.fim);
    // A search by code ignores the period; the dates still standing in the disabled boxes are
    // dropped here, after being read.
    if (k == 0) f.inicio = f.fim = 0;
    f.todasEmpresas = CheckEmp->Checked();
    f.codEmp = codEmp_;
    f.codUsu = codUsu_;
    try {
        linhas_ = ConsultaOutros(db_, origem_, f);
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        // The text must match the refusal thrown by the search, or the focus stays where it was.
        if (std::string(e.what()) == "A data final não pode ser menor que a data inicial") Foca(EdtDataIni);
        return;
    }
    std::vector<common::LinhaConsulta> linhas;
    // One grid row for each found movement, in the same order, because BtnLocalizarClick uses the
    // chosen row's index on `linhas_`. A movement without a note shows a blank number instead of
    // 0, and a cancelled one is red.
    for (const auto& l : linhas_)
        linhas.push_back({{std::to_string(l.codOutra), l.numeroNota > 0 ? std::to_string(l.numeroNota) : std::string(),
                           platform::sys::DateToStr(l.data), l.parte, l.tipo,
                           platform::sys::FormatFloat(",0.00", l.total.ToDouble()), std::to_string(l.codEmp)},
                          "",
                          l.cancelada ? std::optional<ui::TColor>(ui::clRed) : std::nullopt});
    PoeLinhas(linhas);
}

// Delivers the chosen row and closes. The check throws its refusal, which is shown and turned into
// `true`, meaning refused; the consult then stays open for another choice.
void TFrmConsOutros::BtnLocalizarClick() {
    const auto recusa = [this](std::size_t i) {
        try {
            ConfereEscolhaOutro(origem_, linhas_[i], codEmp_);
        } catch (const ErroNota& e) {
            ui::ShowMessage(e.what());
            return true;
        }
        return false;
    };
    const auto entrega = [this](std::size_t i) {
        if (escolhe_) escolhe_(linhas_[i]);
    };
    if (EscolheLinha(entrega, recusa)) Close();
}

}  // namespace backoffice::purchases
