/*
 * Builds and drives the windows for stock adjustments, transfers between locations, production
 * records and stock recalculation, plus the lookups that find a saved adjustment or production
 * record. TFrmMovimento holds what the three document windows share: the code and product fields,
 * the quantity check and the steps after a line is saved. Rows and stock bookings go through the
 * document objects, while products and stock figures are read through trConsulta_. The product
 * found last stays in produto_, and saving a line takes its code from there, not from the text of
 * the field. A lookup hands its chosen row back through Preenche of the document window and then
 * closes.
 */
#include "backoffice/stock/movimentos_forms.h"

#include <common/data_digitada.h>

#include <backoffice/products/controles.h>
#include "backoffice/stock/recalculo.h"

#include <common/control_builder.h>

#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <fstream>
#include <tuple>

namespace backoffice::stock {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

namespace {

// Adjustments and production records share this access code; transfers have their own.
constexpr const char* kAcesso = "M012";
constexpr const char* kAcessoTransf = "M014";

using common::Cria;
using common::SoDigitos;

// Text that std::stoi rejects, such as an empty field or a number too large for int, gives 0.
// Parsing stops at the first character that is not a digit, so "12a" gives 12.
int Numero(const std::string& texto) {
    try {
        return std::stoi(Trim(texto));
    } catch (...) {
        return 0;
    }
}

// The header of the adjustment and the production record: a code given on
// saving, the toolbar with Alterar and Consultar, the form's messages.
common::DefinicaoCabecalho Documento(const char* acesso, const char* jaGravado, const char* cancelarGravado,
                                     const char* oQue) {
    // `oQue` is set after a fixed "do", so it must be a masculine noun: "Acerto" gives "Confirma a
    // Exclusão do Acerto?" and "Erro ao Excluir o Acerto".
    common::DefinicaoCabecalho d;
    d.acesso = acesso;
    d.jaGravado = jaGravado;
    d.cancelarGravado = cancelarGravado;
    d.confirmaExclusao = std::string("Confirma a Exclusão do ") + oQue + "?";
    d.erroExclusao = std::string("Erro ao Excluir o ") + oQue;
    return d;
}

// The lines grid of a movement: order, product code and name, quantity.
common::DefinicaoItens Linhas(std::function<void(db::Query&, int)> abre, std::function<void(int, int)> exclui,
                              int largNome = 360, int largQuant = 100,
                              const char* tituloNome = "Descrição do Produto") {
    // The first text of each column is the field name the opened query must return, so these names
    // have to match what the LeItens functions select. Quantities are shown with three decimals,
    // as the quantity fields accept them.
    common::DefinicaoItens d;
    d.colunas = {{"ORDEM", "Ordem", 50},
                 {"COD_PRO", "Código", 70},
                 {"NOME_PRO", tituloNome, largNome},
                 {"QUANT", "Quantidade", largQuant, ",#0.000"}};
    d.abre = std::move(abre);
    d.exclui = std::move(exclui);
    d.releSempre = true;
    // The grid stands on the last line read, shown as current: "&Exclui" right
    // after a line is saved takes that line, as the user sees it chosen.
    d.ultimaEscolhida = true;
    return d;
}

// A stock location code with its name.
common::DefinicaoCampoCodigo Local(db::Database& banco, std::function<bool()> semVerificar) {
    // `semVerificar` says when leaving the field must not look the code up; each window passes its
    // own condition, such as the focus having gone to the toolbar.
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(banco, "LOCAIS_ESTOQUE", "CODIGO", "DESCRICAO");
    d.mensagem = "Local de Estoque não Cadastrado";
    d.semVerificar = std::move(semVerificar);
    return d;
}

}  // namespace

// ---- TFrmMovimento ---------------------------------------------------------------

TFrmMovimento::TFrmMovimento(ui::Component* owner, db::Database& db, ContextoMovimento ctx,
                             common::DefinicaoCabecalho cabecalho, common::DefinicaoItens itens)
    : TFrmMestreDetalhe(owner, db, std::move(cabecalho), std::move(itens)), ctx_(ctx), trConsulta_(db) {}

// Changes the definition the field already holds, so the field must have been made by Campo
// before. Because it is the same object, the constructors can still replace single callbacks
// through Definicao() after this call.
void TFrmMovimento::PorClasse(common::CampoCodigo& campo, const char* consulta, const char* classe, int tag,
                              const char* cadastro) {
    auto& d = campo.Definicao();
    common::PorClasse(d, ctx_.abreForm, consulta, classe, tag, cadastro);
    d.verificaAposConsulta = true;
    common::TeclasDosCamposPrimeiro(*this, {&campo});
}

// The code is never typed: it is written here by the windows after an insert or by Preenche. The
// caption of the date is placed here too, but each window makes its own date control, since the
// transfer shows a plain text instead of a picker.
common::TAlignedit* TFrmMovimento::CriaCodigo(const char* nome) {
    Legenda(PanelCab, "Código", 8, 8);
    codigo_ = Cria<common::TAlignedit>(this, PanelCab, nome, 8, 26, 70, 22);
    codigo_->SetReadOnly(true);
    Legenda(PanelCab, "Data", 90, 8);
    return codigo_;
}

// The code field is where the current document's number is kept, so saving, changing and deleting
// all read it back from the text. Before a header is saved the field may be empty, which gives 0.
int TFrmMovimento::Codigo() const { return Numero(codigo_->Text()); }

// The constructors call this before anything else, because the controls they make next take
// PanelCab and PanelItens as parents.
void TFrmMovimento::Moldura(const char* nome, const char* titulo, int altura, common::Area cabecalho,
                            common::Area itens) {
    SetName(nome);
    SetCaption(titulo);
    SetClientSize(640, altura);
    CriaPaineis(cabecalho, itens);
}

ui::DateTimePicker* TFrmMovimento::CriaData() {
    return Cria<ui::DateTimePicker>(this, PanelCab, "EdtData", 90, 26, 110, 22);
}

// The field itself works with a code and a name only, so the search also stores the whole product
// in produto_, where the windows find the validity date, the entry factor and the code used for
// saving.
void TFrmMovimento::CriaProduto(bool soDigitos, const char* erro, std::function<bool()> fora) {
    Legenda(PanelItens, "Produto", 8, 6);
    EdtCodPro = Cria<common::TEdit>(this, PanelItens, "EdtCodPro", 8, 24, 110, 22);
    EdtNomePro = Cria<common::TEdit>(this, PanelItens, "EdtNomePro", 122, 24, 300, 22);
    common::DefinicaoCampoCodigo d;
    d.busca = [this](const std::string& texto) -> std::optional<common::CodigoAchado> {
        db::TransactionScope s(trConsulta_);
        produto_ = BuscaProdutoDigitado(trConsulta_, texto);
        s.Commit();
        if (!produto_) return std::nullopt;
        // The code returned is COD_PRO even when a barcode was typed, so both ways of typing lead
        // to the same product code.
        return common::CodigoAchado{std::to_string(produto_->codPro), produto_->nome};
    };
    d.mensagem = "Produto não Cadastrado";
    d.mensagemErro = erro;
    d.soDigitos = soDigitos;
    // Nothing is looked up while the field is empty or the focus went to the toolbar or the grid.
    d.semVerificar = [this, fora = std::move(fora)] {
        // `fora` is a window's extra condition and may be left out; an empty std::function tests
        // as false, so it is checked before being called.
        return Trim(EdtCodPro->Text()).empty() || ToolBar1->Focused() || DBGrid1->Focused() || (fora && fora());
    };
    // Whoever replaces this callback must clear produto_ itself, or a product no longer in the
    // field could still be saved. The adjustment and production windows replace it with
    // LimpaItens, which does so.
    d.aoLimpar = [this] { produto_.reset(); };
    produtoCampo_ = &Campo(*EdtCodPro, *EdtNomePro, std::move(d));
}

void TFrmMovimento::CriaQuantidade(int x, int y) { EdtQuant = CriaQuantia("Quantidade", "EdtQuant", x, y); }

// Returns the code field first and the name field second, the order the std::tie calls rely on.
// With x 212 and y 8 the caption sits at 212, 8, the code at 212, 26 and the name at 276, 26,
// leaving 4 pixels after the 60 of the code.
std::pair<common::TEdit*, common::TEdit*> TFrmMovimento::CriaCodigoENome(const char* legenda, const char* codigo,
                                                                          const char* nome, int x, int y,
                                                                          int largNome) {
    Legenda(PanelCab, legenda, x, y);
    auto* c = Cria<common::TEdit>(this, PanelCab, codigo, x, y + 18, 60, 22);
    return {c, Cria<common::TEdit>(this, PanelCab, nome, x + 64, y + 18, largNome, 22)};
}

common::TCurrencyEdit* TFrmMovimento::CriaQuantia(const char* legenda, const char* nome, int x, int y, int largura,
                                                  bool soLeitura) {
    Legenda(PanelItens, legenda, x, y);
    auto* e = Cria<common::TCurrencyEdit>(this, PanelItens, nome, x, y + 18, largura, 22);
    e->SetDecimalPlaces(3);
    if (soLeitura) e->SetReadOnly(true);
    return e;
}

// Asks the field's own condition at the time of leaving, so conditions added later in a
// constructor count here as well.
void TFrmMovimento::EdtCodProExit() {
    if (!produtoCampo_->Definicao().semVerificar()) produtoCampo_->Verifica();
}

// Gives the quantity only when a product was really found; text in the field without produto_ is
// not enough. On a refusal the focus goes to the field to be filled and nothing is returned, so
// callers simply stop. With `avisa` false a missing product moves the focus without a message, but
// a missing quantity is still announced.
std::optional<Currency> TFrmMovimento::ProdutoEQuantidade(bool avisa) {
    if (!produto_ || Trim(EdtCodPro->Text()).empty()) {
        if (avisa) ui::ShowMessage("Digite o código do produto");
        EdtCodPro->SetFocus();
        return std::nullopt;
    }
    // The test for zero is made on the Currency value, the one that will be booked, not on the
    // double of the field.
    const auto quant = Currency::FromDouble(EdtQuant->Value());
    if (quant == Currency()) {
        ui::ShowMessage("Digite a quantidade");
        EdtQuant->SetFocus();
        return std::nullopt;
    }
    return quant;
}

void TFrmMovimento::BtnGravaClick() {
    // The checks come before GravaLinha, so a missing product or quantity never starts a write.
    // GravaItem is supplied by the window; the adjustment has its own click handler because it
    // also saves the validity date.
    if (const auto quant = ProdutoEQuantidade(avisaProduto_))
        GravaLinha([&] { GravaItem(*quant); }, "Erro ao Gravar o Item");
}

// The lines are read again first, so the grid shows the new one. LimpaItens comes last because it
// ends by putting the focus on the product field, ready for the next line.
void TFrmMovimento::AposGravar() {
    BuscaItens();
    LimpaItens();
}

// ---- TFrmAcertoEstoque ---------------------------------------------------------

TFrmAcertoEstoque::TFrmAcertoEstoque(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TFrmMovimento(owner, db, ctx, Documento(kAcesso, "Acerto já gravado", "Acerto já foi gravado", "Acerto"),
                    Linhas([](db::Query& q, int c) { LeItensAcerto(q, c); },
                           [this](int c, int ordem) { acerto_.ExcluiItem(c, ordem); })),
      acerto_(db) {
    // The delete callback handed to the base above uses acerto_, which is constructed after the
    // base, so nothing may call it before this point.
    Moldura("FrmAcertoEstoque", "Acerto de Estoque", 500, {4, 4, 628, 150}, {4, 158, 628, 300});
    cod_ace = CriaCodigo("cod_ace");
    EdtData = CriaData();
    std::tie(EdtCodMot, EdtNomeMot) = CriaCodigoENome("Motivo do Acerto", "EdtCodMot", "EdtNomeMot", 212, 8, 340);
    std::tie(EdtCodLocal, EdtNomeLocal) = CriaCodigoENome("Local de Estoque", "EdtCodLocal", "EdtNomeLocal", 8, 54, 250);
    Legenda(PanelCab, "Observação", 330, 54);
    MemoOBS = Cria<common::TMemo>(this, PanelCab, "MemoOBS", 330, 72, 286, 70);
    // In the observation Enter is a new line: the window stops previewing its keys meanwhile.
    MemoOBS->OnEnter = [this](ui::Component&) { SetKeyPreview(false); };
    MemoOBS->OnExit = [this](ui::Component&) { SetKeyPreview(true); };
    MemoOBS->OnKeyPress = [](ui::Component&, char32_t& k) {
        // Only plain a to z are raised: "ação" typed here becomes "AçãO", since accented letters
        // and the cedilla fall outside the range.
        if (k >= U'a' && k <= U'z') k = k - U'a' + U'A';
    };

    // BtnColetor is made further down; the lambda reads the member each time it runs, so it must
    // not be called before the button exists.
    CriaProduto(false, "Erro ao buscar o produto", [this] { return BtnColetor->Focused(); });
    EdtEstoque = CriaQuantia("Estoque", "EdtEstoque", 430, 6, 90, true);
    Legenda(PanelItens, "Validade", 528, 6);
    EdtDataValidade = Cria<common::TMaskEdit>(this, PanelItens, "EdtDataValidade", 528, 24, 90, 22);
    EdtDataValidade->SetEditMask("!99/99/0000;1;_");
    common::ConfereDataAoSair(EdtDataValidade, [this] { return ToolBar1->Focused(); }, "Data inválida");
    CriaQuantidade(8, 52);
    QuantEnt = CriaQuantia("Quant. Ent", "QuantEnt", 106, 52, 80);
    CheckFator = Cria<ui::CheckBox>(this, PanelItens, "CheckFator", 194, 72, 150, 20);
    CheckFator->SetCaption("Usar fator conversão");
    CriaBotoesDaLinha(PanelItens, {330, 68, 80, 26}, {414, 68, 80, 26}, "&Grava", "&Exclui");
    BtnColetor = products::CriaBotao(this, PanelItens, "BtnColetor", "Importar Coletor", 498, 68, 120, 26);
    ProgressBar1 = Cria<ui::ProgressBar>(this, PanelItens, "ProgressBar1", 8, 98, 610, 14);
    ProgressBar1->SetVisible(false);
    CriaGrade(PanelItens, {8, 116, 610, 176});
    OpenDialog1 = new ui::OpenDialog(this);

    // Going to the toolbar, for example to cancel, must not bring up the message that a code is
    // not registered.
    auto barra = [this] { return ToolBar1->Focused(); };
    common::DefinicaoCampoCodigo mot;
    mot.busca = common::BuscaNaTabela(db, "MOTIVO_ACERTO", "COD_MOT", "NOME_MOT");
    mot.mensagem = "Motivo de Acerto não Cadastrado";
    mot.semVerificar = barra;
    motivo_ = &Campo(*EdtCodMot, *EdtNomeMot, std::move(mot));
    local_ = &Campo(*EdtCodLocal, *EdtNomeLocal, Local(db, barra));
    PorClasse(*motivo_, "FrmConsMotivo", "TFrmConsMotivo", 2, "TFrmCadMotivo");
    PorClasse(*local_, "FrmConsLocaisEstoque", "TFrmConsLocaisEstoque", 2);
    PorClasse(*produtoCampo_, "FrmConsProd", "TFrmConsProd", 4, "TFrmCadProduto");
    // The buttons of the three fields; the location's register has no key of its own.
    EdtNomeMot->SetBounds(276, 26, 280, 22);
    // Each name field is shortened to end 4 pixels before its first button: here 72 + 190 = 262
    // and the button starts at 266.
    EdtNomeLocal->SetBounds(72, 72, 190, 22);
    EdtNomePro->SetBounds(122, 24, 240, 22);
    const auto botoes = [this](ui::Control* pai, common::CampoCodigo& campo, int x, int y, const char* consultar,
                               const char* cadastrar, const char* nome, std::function<void()> cadastra) {
        auto* c = products::CriaBotao(this, pai, (std::string("BtnCons") + nome).c_str(), "...", x, y, 26, 22);
        c->SetHint(consultar);
        // `campo` refers to the field object returned by Campo, so the click reaches that object
        // and not a copy; it must live as long as the button.
        c->OnClick = [&campo](ui::Component&) { campo.AbreConsulta(); };
        auto* r = products::CriaBotao(this, pai, (std::string("BtnCad") + nome).c_str(), "+", x + 28, y, 26, 22);
        r->SetHint(cadastrar);
        // The function that opens the register is copied into the button now, so the field's
        // definition has to be complete before `botoes` is called. It may be empty, and then the
        // button does nothing.
        r->OnClick = [cadastra = std::move(cadastra)](ui::Component&) {
            if (cadastra) cadastra();
        };
        return std::pair{c, r};
    };
    std::tie(BtnConsMot, BtnCadMot) = botoes(PanelCab, *motivo_, 560, 26, "Consultar Código do Acerto",
                                             "Cadastrar Código do Acerto", "Mot", motivo_->Definicao().abreCadastro);
    std::tie(BtnConsLocal, BtnCadLocal) = botoes(PanelCab, *local_, 266, 72, "Consultar", "Cadastrar", "Local", [this] {
        // PorClasse was given no register for the location, so this button opens it directly,
        // provided the window was handed a way to open forms.
        if (ctx_.abreForm) ctx_.abreForm("TFrmCadLocaisEstoque", 0);
    });
    std::tie(BtnConsPro, BtnCadPro) = botoes(PanelItens, *produtoCampo_, 366, 24, "Consultar Produto",
                                             "Cadastrar Produto", "Pro", produtoCampo_->Definicao().abreCadastro);
    // Pressing a field's button is not leaving the field for another one.
    for (auto [campo, consulta, cadastro] : {std::tuple{motivo_, BtnConsMot, BtnCadMot}, {local_, BtnConsLocal, BtnCadLocal},
                                             {produtoCampo_, BtnConsPro, BtnCadPro}})
        campo->Definicao().semVerificar = [antes = campo->Definicao().semVerificar, consulta, cadastro] {
            // `antes` is a copy of the condition set before, taken ahead of the assignment, so the
            // toolbar and grid tests still apply. Without the button tests, pressing "..." with an
            // unknown code in the field would bring up the not-registered message before the
            // lookup opens.
            return consulta->Focused() || cadastro->Focused() || (antes && antes());
        };
    auto& dp = produtoCampo_->Definicao();
    dp.limpaCodigo = true;
    // Takes the place of the callback set in CriaProduto, so clearing the product also clears its
    // stock, its date and the quantity.
    dp.aoLimpar = [this] { LimpaItens(); };
    dp.aoAchar = [this](const common::CodigoAchado&) {
        // This runs after the search has filled produto_, so it can be read without a test. A
        // product without a validity date empties the field, so the date of the previous product
        // does not stay.
        EdtDataValidade->SetText(produto_->validade ? sys::FormatDateTime("dd/mm/yyyy", *produto_->validade) : "");
        QuantEnt->SetValue(produto_->fatorEntrada.ToDouble());
        EdtQuant->SetFocus();
        db::TransactionScope s(trConsulta_);
        // This is the total over all locations of the company, not the stock of the location
        // chosen in the header.
        EdtEstoque->SetValue(EstoqueEmpresa(trConsulta_, produto_->codPro, ctx_.codEmp).ToDouble());
        s.Commit();
    };
    BtnColetor->OnClick = [this](ui::Component&) { BtnColetorClick(); };
    Criado();
}

TFrmAcertoEstoque::~TFrmAcertoEstoque() = default;

void TFrmAcertoEstoque::LinhasAbertas(bool on) {
    BtnGrava->SetEnabled(on);
    BtnExclui->SetEnabled(on);
}

void TFrmAcertoEstoque::MostraGravado() {
    Botoes('G');
    LinhasAbertas(true);
}

// The line buttons stay off until the header is saved, because a line needs the code the insert
// returns. The motive and location controls are turned on again since PreparaAlteracao may have
// left them off.
void TFrmAcertoEstoque::PreparaInclusao() {
    EdtData->SetDate(sys::Date());
    LinhasAbertas(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodMot, EdtCodLocal, BtnConsMot, BtnCadMot,
                                                              BtnConsLocal, BtnCadLocal})
        c->SetEnabled(true);
    EdtData->SetFocus();
}

// Altera writes only the date and the observation, and the saved lines were already booked by this
// motive and in this location, so those fields are locked. The lines panel is closed while the
// header is being changed.
void TFrmAcertoEstoque::PreparaAlteracao() {
    PanelItens->SetEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodMot, EdtCodLocal, BtnConsMot, BtnCadMot,
                                                              BtnConsLocal, BtnCadLocal})
        c->SetEnabled(false);
    EdtData->SetFocus();
}

bool TFrmAcertoEstoque::GravaCabecalho() {
    if (motivo_->Texto().empty()) {
        ui::ShowMessage("Digite o Motivo do Acerto");
        EdtCodMot->SetFocus();
        return false;
    }
    // A motive or stock place their lookups do not know is refused (its message, its focus), not saved.
    if (inserindo_ && (!motivo_->Verifica() || !local_->Verifica())) return false;
    // The 0 given as codAce is a placeholder: Insere picks the next free code and returns it.
    // Writing it to cod_ace is what lets Codigo() find the document when lines are added.
    try {
        if (inserindo_)
            cod_ace->SetText(std::to_string(acerto_.Insere(
                {0, motivo_->Inteiro(), EdtData->Date(), ctx_.codEmp, MemoOBS->Text(), local_->Inteiro()})));
        else
            acerto_.Altera(Codigo(), EdtData->Date(), MemoOBS->Text());
        return true;
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Acerto");
    }
    AposGravar();
    return false;
}

void TFrmAcertoEstoque::AposGravar() {
    LinhasAbertas(true);
    TFrmMovimento::AposGravar();
}

void TFrmAcertoEstoque::ExcluiCabecalho() { acerto_.Exclui(Codigo()); }

// Tag 0 together with `origem` tells the lookup to fill this window instead of creating another.
// The lookup lives on the stack, so it is gone once ShowModal returns.
void TFrmAcertoEstoque::BtnConsultarClick() {
    TFrmConsAcertoEstoque cons(this, db_, ctx_);
    cons.SetTag(0);
    cons.origem = this;
    cons.ShowModal();
}

void TFrmAcertoEstoque::EdtCodMotExit() {
    if (!ToolBar1->Focused()) motivo_->Verifica();
}

void TFrmAcertoEstoque::EdtCodLocalExit() {
    if (!ToolBar1->Focused()) local_->Verifica();
}

// Everything typed is checked before the first write, so an invalid date leaves both the line and
// the product untouched.
void TFrmAcertoEstoque::BtnGravaClick() {
    const auto quant = ProdutoEQuantidade(true);
    if (!quant) return;
    std::optional<TDateTime> validade;
    // The mask keeps its slashes in the text, so an untouched field is not an empty string.
    // Looking for a digit tells a date that was typed from the bare mask.
    if (EdtDataValidade->Text().find_first_of("0123456789") != std::string::npos) {
        TDateTime d{};
        if (!sys::TryStrToDate(EdtDataValidade->EditText(), d)) {
            ui::ShowMessage("Data inválida");
            EdtDataValidade->SetFocus();
            return;
        }
        validade = d;
    }
    // The code is copied because LimpaItens resets produto_; the lambda then does not depend on
    // when the fields are cleared.
    const int codPro = produto_->codPro;
    GravaLinha(
        [&] {
            // With the box checked the quantity is multiplied by the product's entry factor: 2
            // with a factor of 12 books 24. Without it, 2 is booked.
            acerto_.GravaItem(Codigo(), codPro, *quant, CheckFator->Checked());
            // The date is written in a transaction of its own, after that of the line. A field
            // without a date passes no value, which stores NULL and removes the date the product
            // had.
            GravaValidadeProduto(db_, codPro, validade);
        },
        "Erro ao Gravar o Item, \rVerifique que já foi lançado");
}

void TFrmAcertoEstoque::BtnColetorClick() {
    if (!OpenDialog1->Execute()) return;
    if (ui::MessageBox("Confirma a Importação?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    std::vector<std::string> linhas;
    // Opened in binary so line ends arrive unchanged on every platform; the carriage return of a
    // Windows file is then dropped by hand below.
    std::ifstream in(OpenDialog1->FileName(), std::ios::binary);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // Blank lines are kept as well, so the line numbers reported for ignored lines match those
        // of the file.
        linhas.push_back(l);
    }
    ProgressBar1->SetMax(static_cast<int>(linhas.size()));
    ProgressBar1->SetPosition(0);
    ProgressBar1->SetVisible(true);
    GravaLinha(
        [&] {
            // The callback receives how many lines are done, and the maximum was set to the number
            // of lines, so the bar is full at the end. Handling messages lets it repaint while the
            // import keeps the thread busy.
            auto r = acerto_.ImportaColetor(Codigo(), linhas, [this](int n) {
                ProgressBar1->SetPosition(n);
                ui::Application::ProcessMessages();
            });
            if (r.ignoradas.empty()) return;
            std::string texto = "Linhas não importadas: " + std::to_string(r.ignoradas.size());
            // The heading gives the full count but only the first 20 are listed, to keep the
            // message on the screen: with 35 ignored lines it says 35 and shows 20.
            for (std::size_t i = 0; i < r.ignoradas.size() && i < 20; ++i)
                texto += "\rLinha " + std::to_string(r.ignoradas[i].numero) + ": " + r.ignoradas[i].texto + " (" +
                         r.ignoradas[i].motivo + ")";
            ui::ShowMessage(texto);
        },
        "");
    ProgressBar1->SetVisible(false);
}

// The quantity goes back to 1, not 0, so a line of one unit needs only its product. The focus
// moves only when the panel is enabled and the window visible, because this also runs while the
// window is still hidden or its lines are closed.
void TFrmAcertoEstoque::LimpaItens() {
    produto_.reset();
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtEstoque->SetValue(0);
    EdtDataValidade->SetText("");
    EdtQuant->SetValue(1);
    if (PanelItens->Enabled() && Visible()) EdtCodPro->SetFocus();
}

// Shows a saved adjustment chosen in the lookup. The code is written before BuscaItens because the
// lines are opened by document code.
void TFrmAcertoEstoque::Preenche(const CabecalhoAcerto& c) {
    SetTag(1);
    cod_ace->SetText(std::to_string(c.codAce));
    EdtData->SetDate(c.data);
    motivo_->Mostra(std::to_string(c.codMot));
    MemoOBS->SetText(c.observacao);
    // A location of 0 means none and is shown as an empty field, not as the digit 0.
    local_->Mostra(c.local ? std::to_string(c.local) : "");
    BuscaItens();
    Show();
    FormShow();
}

// ---- TFrmConsMovimento ------------------------------------------------------------

TFrmConsMovimento::TFrmConsMovimento(ui::Component* owner, db::Database& db, ContextoMovimento ctx,
                                     bool transacaoPropria)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), ctx_(ctx),
      propria_(transacaoPropria ? std::make_unique<db::Transaction>(db) : nullptr),
      t_(propria_ ? *propria_ : db.DefaultTransaction()), q_(db, t_) {
    SetKeyPreview(true);
    // The query is closed before the commit because it reads inside t_. That transaction is the
    // window's own or the connection's default one, depending on `transacaoPropria`.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        AoFechar();
        q_.Close();
        if (t_.InTransaction()) t_.Commit();
    };
}

// Also covers a window destroyed without having been closed, whose OnClose never ran.
TFrmConsMovimento::~TFrmConsMovimento() { q_.Close(); }

std::vector<common::PecaConsulta> TFrmConsMovimento::Comandos(common::Area todas, common::Area ok, common::Area grade,
                                                              const std::vector<common::ColunaItens>& colunas,
                                                              common::Area localizar, common::Area sair) {
    std::vector<common::ColunaConsulta> c;
    // Only field, title and width are carried over, so a display format given in a ColunaItens has
    // no effect in a lookup.
    for (const auto& i : colunas) c.push_back({i.campo, i.titulo, i.largura});
    return {Peca(CheckTodas, "CheckTodas", {todas.x, todas.y, todas.w, todas.h}, "Todas as Empresas"),
            PecaBotao(BtnOK, "BtnOK", "&OK", {ok.x, ok.y, ok.w, ok.h}),
            PecaGrade(DBGrid, "DBGrid1", {grade.x, grade.y, grade.w, grade.h}, q_, std::move(c)),
            PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {localizar.x, localizar.y, localizar.w, localizar.h}),
            PecaBotao(BtnSair, "BtnSair", "&Sair", {sair.x, sair.y, sair.w, sair.h})};
}

// Both lookups hook their search and choice here, so each one only has to supply its own
// BtnOKClick and BtnLocalizarClick.
void TFrmConsMovimento::MontaMovimento(common::LayoutConsulta layout) {
    layout.pesquisa = [this] { BtnOKClick(); };
    layout.escolha = [this] { BtnLocalizarClick(); };
    MontaLayout(layout);
}

// Must run before each search: it ends the transaction of the previous one and starts a new one,
// since the query functions expect the caller to have started it. The old result is closed first
// because it belongs to the transaction being committed.
void TFrmConsMovimento::Reabre() {
    q_.Close();
    if (t_.InTransaction()) t_.Commit();
    t_.StartTransaction();
}

// Without an open result or a current row it refuses silently. A row of another company, which the
// list can hold when all companies are searched, is refused with a message, so only documents of
// the signed-in company can be opened.
bool TFrmConsMovimento::LinhaDaEmpresa(const char* pertence) {
    if (!q_.Active() || q_.Eof()) return false;
    const std::string m = EmpresaDiferente(ctx_.codEmp, q_.FieldByName("COD_EMP").AsInteger(), pertence);
    if (m.empty()) return true;
    ui::ShowMessage(m);
    return false;
}

// ---- TFrmConsAcertoEstoque -----------------------------------------------------

TFrmConsAcertoEstoque::TFrmConsAcertoEstoque(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TFrmConsMovimento(owner, db, ctx, true) {
    std::vector<common::PecaConsulta> pecas = {
        PecaLista(ComboCons, "ComboCons", {8, 8, 120, 22}, {"CÓDIGO", "DATA"}),
        Peca(EdtCodigo, "EdtCodigo", {136, 8, 100, 22}, {}, [](common::TEdit& e) { SoDigitos(e); }),
        PecaRotulo("Período", 136, 36, 60, 16), Peca(DtIni, "DtIni", {200, 34, 110, 22}),
        Peca(DtFin, "DtFin", {320, 34, 110, 22})};
    for (auto& p : Comandos({440, 8, 170, 20}, {440, 32, 80, 26}, {8, 66, 604, 310},
                            {{"COD_ACE", "Código", 70}, {"COD_EMP", "Empresa", 70}, {"DATA_ACE", "Data", 90},
                             {"NOME_MOT", "Motivo", 190}, {"DESCRICAO", "Local de Estoque", 160}},
                            {440, 384, 80, 28}, {530, 384, 80, 28}))
        pecas.push_back(std::move(p));
    MontaMovimento({.nome = "FrmConsAcertoEstoque", .titulo = "Consulta de Acerto de Estoque", .largura = 620,
                    .altura = 420,
                    .pecas = std::move(pecas),
                    .formShow = true});
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    // BtnSair is dereferenced here, so this has to come after the layout is built.
    TeclasDeConsulta(*this, *BtnSair);
    Criado();
}

void TFrmConsAcertoEstoque::AoFechar() { GravaPosicaoCombo(); }

void TFrmConsAcertoEstoque::FormShow() {
    ComboCons->SetItemIndex(1);
    // Called directly so the right fields appear whether or not setting the index raises OnChange.
    // It must come before the focus, because DtIni may still be hidden from a search by code.
    ComboConsChange();
    CheckTodas->SetChecked(false);
    DtIni->SetFocus();
}

// Item 0 searches by code and item 1 by date. Each switch starts afresh, with the period set to
// today or the code emptied.
void TFrmConsAcertoEstoque::ComboConsChange() {
    const bool porData = ComboCons->ItemIndex() == 1;
    EdtCodigo->SetVisible(!porData);
    DtIni->SetVisible(porData);
    DtFin->SetVisible(porData);
    if (porData) {
        DtIni->SetDate(sys::Date());
        DtFin->SetDate(sys::Date());
    } else {
        EdtCodigo->SetText("");
        if (Visible()) EdtCodigo->SetFocus();
    }
}

void TFrmConsAcertoEstoque::BtnOKClick() {
    Reabre();
    FiltroAcertos f;
    f.codEmp = ctx_.codEmp;
    f.todas = CheckTodas->Checked();
    f.codUsu = ctx_.codUsu;
    f.porData = ComboCons->ItemIndex() == 1;
    f.inicio = DtIni->Date();
    f.fim = DtFin->Date();
    // An empty code leaves the filter without one, which lists every adjustment by code; "15"
    // looks for that one only.
    if (const std::string codigo = Trim(EdtCodigo->Text()); !codigo.empty()) f.codigo = Numero(codigo);
    ConsultaAcertos(q_, f);
}

void TFrmConsAcertoEstoque::BtnLocalizarClick() {
    if (!LinhaDaEmpresa(kAcertoPertence)) return;
    // The row is copied in full before the window closes, because closing also closes the query it
    // comes from.
    CabecalhoAcerto c;
    c.codAce = q_.FieldByName("COD_ACE").AsInteger();
    c.codEmp = q_.FieldByName("COD_EMP").AsInteger();
    c.data = q_.FieldByName("DATA_ACE").AsDateTime();
    c.codMot = q_.FieldByName("COD_MOT").AsInteger();
    c.observacao = q_.FieldByName("OBSERVACAO").AsString();
    c.local = q_.FieldByName("CODIGO_LOCAL_ESTOQUE").AsInteger();
    // With Tag 0 the row goes to the window that opened the lookup; otherwise `criaAcerto`
    // provides a new one. If neither gives a window, the lookup stays open and nothing changes.
    TFrmAcertoEstoque* alvo = Tag() == 0 ? origem : (criaAcerto ? criaAcerto() : nullptr);
    if (!alvo) return;
    alvo->Preenche(c);
    Close();
}

// ---- TFrmRecEstoque ----------------------------------------------------------------

TFrmRecEstoque::TFrmRecEstoque(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TForm(owner), db_(db), ctx_(ctx) {
    SetName("FrmRecEstoque");
    SetCaption("Recálculo de Estoque");
    SetBorderStyle(ui::BorderStyle::Single);
    SetKeyPreview(true);
    SetClientSize(420, 230);
    auto* gl = Cria<ui::GroupBox>(this, this, "GroupLocal", 8, 8, 404, 54);
    gl->SetCaption("Local de Estoque");
    EdtCodLocal = Cria<common::TEdit>(this, gl, "EdtCodLocal", 8, 20, 60, 22);
    EdtNomeLocal = Cria<common::TEdit>(this, gl, "EdtNomeLocal", 74, 20, 320, 22);
    EdtNomeLocal->SetReadOnly(true);
    auto* gs = Cria<ui::GroupBox>(this, this, "GroupSetor", 8, 66, 404, 54);
    gs->SetCaption("Setor de Estoque");
    EdtCodSetor = Cria<common::TEdit>(this, gs, "EdtCodSetor", 8, 20, 60, 22);
    EdtNomeSetor = Cria<common::TEdit>(this, gs, "EdtNomeSetor", 74, 20, 320, 22);
    EdtNomeSetor->SetReadOnly(true);
    auto* aviso = new ui::Label(this);
    aviso->SetParent(this);
    aviso->SetCaption("* ATENÇÃO Se existir Produtos Composição, fazer recálculo completo.");
    aviso->SetWordWrap(true);
    aviso->SetBounds(8, 124, 404, 30);
    BtnOK = products::CriaBotao(this, this, "BtnOK", "&OK", 240, 160, 80, 28);
    BtnSair = products::CriaBotao(this, this, "BtnSair", "&Sair", 330, 160, 80, 28);
    StatusBar1 = Cria<ui::StatusBar>(this, this, "StatusBar1", 0, 206, 420, 24);
    StatusBar1->SetAlign(ui::Align::Bottom);
    auto sair = [this] { return BtnSair->Focused(); };
    auto local = Local(db, sair);
    common::PorClasse(local, ctx_.abreForm, "FrmConsLocaisEstoque", "TFrmConsLocaisEstoque", 6, "");
    local.verificaAposConsulta = true;
    // Choosing a location leads straight to the sector, the other field the recalculation
    // requires.
    local.focoAposConsulta = EdtCodSetor;
    local_ = std::make_unique<common::CampoCodigo>(*EdtCodLocal, *EdtNomeLocal, std::move(local));
    auto setor = common::CampoPorClasse(ctx_.abreForm, "FrmConsSetorEstoque", "TFrmConsSetorEstoque", 4, "");
    setor.verificaAposConsulta = true;
    setor.busca = common::BuscaNaTabela(db, "SETORES_ESTOQUE", "CODIGO", "DESCRICAO");
    setor.mensagem = "Setor de Estoque não Cadastrado";
    setor.semVerificar = sair;
    setor_ = std::make_unique<common::CampoCodigo>(*EdtCodSetor, *EdtNomeSetor, std::move(setor));
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { EdtCodLocal->SetFocus(); };
    common::EscFechaEnterProximo(*this);
    Criado();
}

// The two field objects are members and are destroyed before the base form is, so an exit event
// raised while the controls go could reach objects that no longer exist.
TFrmRecEstoque::~TFrmRecEstoque() {
    // Leaving a field while the window goes must not look anything up.
    EdtCodLocal->OnExit = nullptr;
    EdtCodSetor->OnExit = nullptr;
}

void TFrmRecEstoque::EdtCodLocalExit() {
    if (!BtnSair->Focused()) local_->Verifica();
}

void TFrmRecEstoque::EdtCodSetorExit() {
    if (!BtnSair->Focused()) setor_->Verifica();
}

// The checks go from the cheapest to the last: both fields filled, both codes registered, then the
// permission. Only after all three does the recalculation start, for the signed-in company and the
// chosen location and sector.
void TFrmRecEstoque::BtnOKClick() {
    if (Trim(EdtCodLocal->Text()).empty() || Trim(EdtCodSetor->Text()).empty()) {
        ui::ShowMessage("Verifique o Campos obrigatórios");
        return;
    }
    // A place or sector no one registered is refused, however its field was left.
    if (!local_->Verifica() || !setor_->Verifica()) return;
    if (!common::Acesso(kFuncaoRecalculo, "A")) return common::MostraSemPermissao();
    try {
        ui::BusyCursor espera;
        RecalculaEstoque(db_, {ctx_.codEmp, Numero(EdtCodLocal->Text()), Numero(EdtCodSetor->Text())},
                         [this](const std::string& s) {
                             // Each progress text is shown at once because messages are handled
                             // here; otherwise the bar would not repaint until the recalculation
                             // ended.
                             StatusBar1->SetSimpleText(s);
                             ui::Application::ProcessMessages();
                         });
        StatusBar1->SetSimpleText("");
        ui::ShowMessage("Processo concluído");
    } catch (const std::exception& e) {
        StatusBar1->SetSimpleText("");
        // The text of the exception is shown as it is, unlike in the document windows, which
        // mostly show a fixed message.
        ui::ShowMessage(e.what());
    }
}

// ---- TFrmTransfLocaisEstoque ------------------------------------------------------

namespace {

// A transfer is only ever inserted, never changed, so it has no message for an already saved
// header, and the constructor hides the buttons for changing and consulting.
common::DefinicaoCabecalho Transferencia() {
    common::DefinicaoCabecalho d;
    d.acesso = kAcessoTransf;
    d.soInclusao = true;
    d.cancelarGravado = "Lançamento gravado";
    d.confirmaExclusao = "Confirma a Exclusão do Lançamento?";
    d.erroExclusao = "Erro ao Excluir o Lançamento";
    return d;
}

}  // namespace

TFrmTransfLocaisEstoque::TFrmTransfLocaisEstoque(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TFrmMovimento(owner, db, ctx, Transferencia(),
                    Linhas([](db::Query& q, int c) { LeItensTransferencia(q, c); },
                           [this](int c, int ordem) { transf_.ExcluiItem(c, ordem); }, 330, 90)),
      transf_(db) {
    // Added before CriaGrade builds the grid. The name and quantity were narrowed to 330 and 90 to
    // make room: 50 + 70 + 330 + 90 + 50 is 590, within the 610 of the grid.
    def_.colunas.push_back({"DESCRICAO", "Unid.", 50});
    // Pressing Grava without a product then only returns the focus to the product field, without a
    // message.
    avisaProduto_ = false;
    Moldura("FrmTransfLocaisEstoque", "Transferência entre Locais de Estoque", 460, {4, 4, 628, 104},
            {4, 112, 628, 300});
    EdtCodigo = CriaCodigo("EdtCodigo");
    // A read-only text instead of a picker: the transfer is saved with the current date, whatever
    // this field shows.
    EdtData = Cria<common::TEdit>(this, PanelCab, "EdtData", 90, 26, 100, 22);
    EdtData->SetReadOnly(true);
    std::tie(EdtCodOrigem, EdtNomeOrigem) =
        CriaCodigoENome("Local de Origem", "EdtCodOrigem", "EdtNomeOrigem", 8, 54, 230);
    std::tie(EdtCodDestino, EdtNomeDestino) =
        CriaCodigoENome("Local de Destino", "EdtCodDestino", "EdtNomeDestino", 316, 54, 236);
    CriaProduto(true, "Erro ao Buscar o Produto");
    CriaQuantidade(8, 52);
    EdtEstoqueOrigem = CriaQuantia("Est. Origem", "EdtEstoqueOrigem", 106, 52, 90, true);
    EdtEstoqueDestino = CriaQuantia("Est. Destino", "EdtEstoqueDestino", 204, 52, 90, true);
    CriaBotoesDaLinha(PanelItens, {330, 68, 80, 26}, {414, 68, 80, 26}, "&Grava", "&Exclui");
    CriaGrade(PanelItens, {8, 102, 610, 190});
    BtnAlterar->SetVisible(false);
    BtnConsultar->SetVisible(false);
    auto barra = [this] { return ToolBar1->Focused(); };
    origem_ = &Campo(*EdtCodOrigem, *EdtNomeOrigem, Local(db, barra));
    destino_ = &Campo(*EdtCodDestino, *EdtNomeDestino, Local(db, barra));
    PorClasse(*origem_, "FrmConsLocaisEstoque", "TFrmConsLocaisEstoque", 7);
    origem_->Definicao().focoAposConsulta = EdtCodDestino;
    PorClasse(*destino_, "FrmConsLocaisEstoque", "TFrmConsLocaisEstoque", 8);
    PorClasse(*produtoCampo_, "FrmConsProd", "TFrmConsProd", 32, "TFrmCadProduto");
    produtoCampo_->Definicao().aoAchar = [this](const common::CodigoAchado&) {
        EdtQuant->SetFocus();
        // A stock that cannot be read shows 0, with its message.
        const auto estoque = [this](int local) {
            try {
                db::TransactionScope s(trConsulta_);
                const Currency e = EstoqueLocal(trConsulta_, produto_->codPro, ctx_.codEmp, local);
                s.Commit();
                return e;
            } catch (const std::exception&) {
                ui::ShowMessage("Erro ao buscar o estoque do produto");
                return Currency();
            }
        };
        // Each location is read in a transaction of its own and handles its own failure, so a
        // problem with the origin still lets the destination show its stock.
        EdtEstoqueOrigem->SetValue(estoque(origem_->Inteiro()).ToDouble());
        EdtEstoqueDestino->SetValue(estoque(destino_->Inteiro()).ToDouble());
    };
    Criado();
}

TFrmTransfLocaisEstoque::~TFrmTransfLocaisEstoque() = default;

void TFrmTransfLocaisEstoque::BuscaLocaisDefault() {
    const auto padrao = LocaisPadraoTransferencia(db_, ctx_.codEmp);
    // Without a parameter row for the company the fields keep what they have. With one, a default
    // that is not set comes as an empty text and empties its field.
    if (!padrao) return;
    origem_->Mostra(padrao->origem);
    destino_->Mostra(padrao->destino);
}

bool TFrmTransfLocaisEstoque::AntesDeNovo() {
    LimpaItens();
    return true;
}

void TFrmTransfLocaisEstoque::PreparaInclusao() {
    EdtData->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    BuscaLocaisDefault();
    // The focus goes to the origin even when the defaults filled it, so the user can confirm or
    // replace both locations.
    EdtCodOrigem->SetFocus();
}

// There is no branch for changing because transfers are only inserted. Both locations must be
// filled here; whether they differ is checked by Insere, before it writes anything.
bool TFrmTransfLocaisEstoque::GravaCabecalho() {
    if (origem_->Texto().empty() || destino_->Texto().empty()) {
        ui::ShowMessage("Verifique os campos obrigatórios");
        EdtCodOrigem->SetFocus();
        return false;
    }
    try {
        EdtCodigo->SetText(std::to_string(
            transf_.Insere(sys::Date(), origem_->Inteiro(), destino_->Inteiro(), ctx_.codUsu, ctx_.codEmp)));
        return true;
    } catch (const ErroMovimento& e) {
        // ErroMovimento is caught before std::exception, from which it derives, or its own message
        // would be lost. It comes when origin and destination are equal, so the focus returns to
        // the origin to correct it.
        ui::ShowMessage(e.what());
        EdtCodOrigem->SetFocus();
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Lançamento");
        AbrePaineis(true, false);
    }
    return false;
}

void TFrmTransfLocaisEstoque::ExcluiCabecalho() { transf_.Exclui(Codigo()); }

// Called through BtnGravaClick of the base, which has already made sure that produto_ holds a
// product.
void TFrmTransfLocaisEstoque::GravaItem(Currency quant) { transf_.GravaItem(Codigo(), produto_->codPro, quant); }

void TFrmTransfLocaisEstoque::LimpaItens() {
    produto_.reset();
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtEstoqueOrigem->SetValue(0);
    EdtEstoqueDestino->SetValue(0);
    EdtQuant->SetValue(1);
    if (PanelItens->Enabled() && Visible()) EdtCodPro->SetFocus();
}

// ---- TFrmRegistroProducao ----------------------------------------------------------

TFrmRegistroProducao::TFrmRegistroProducao(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TFrmMovimento(owner, db, ctx, Documento(kAcesso, "Registro gravado", "Registro Gravado", "Registro"),
                    Linhas([](db::Query& q, int c) { LeItensProducao(q, c); },
                           [this](int c, int ordem) { producao_.ExcluiItem(c, ordem); }, 360, 100,
                           "DESCRIÇÃO DO PRODUTO")),
      producao_(db) {
    cab_.gravarSemConferir = true;
    Moldura("FrmRegistroProducao", "Registro de Produção", 440, {4, 4, 628, 60}, {4, 68, 628, 300});
    EdtCodigo = CriaCodigo("EdtCodigo");
    EdtData = CriaData();
    std::tie(EdtCodLocal, EdtNomeLocal) = CriaCodigoENome("Local de Estoque", "EdtCodLocal", "EdtNomeLocal", 212, 8, 340);
    CriaProduto(false, "Erro ao buscar o produto");
    CriaQuantidade(430, 6);
    CriaBotoesDaLinha(PanelItens, {330, 56, 80, 26}, {414, 56, 80, 26}, "&Grava", "&Exclui");
    CriaGrade(PanelItens, {8, 90, 610, 200});
    local_ = &Campo(*EdtCodLocal, *EdtNomeLocal, Local(db, [this] { return ToolBar1->Focused(); }));
    PorClasse(*local_, "FrmConsLocaisEstoque", "TFrmConsLocaisEstoque", 5);
    PorClasse(*produtoCampo_, "FrmConsProd", "TFrmConsProd", 99, "TFrmCadProduto");
    produtoCampo_->Definicao().limpaCodigo = true;
    // Replaces the callback from CriaProduto; LimpaItens resets produto_ as well, so no product
    // stays behind an empty field.
    produtoCampo_->Definicao().aoLimpar = [this] { LimpaItens(); };
    produtoCampo_->Definicao().aoAchar = [this](const common::CodigoAchado&) { EdtQuant->SetFocus(); };
    Criado();
}

TFrmRegistroProducao::~TFrmRegistroProducao() = default;

void TFrmRegistroProducao::PreparaInclusao() {
    EdtCodLocal->SetEnabled(true);
    EdtData->SetDate(sys::Date());
    EdtData->SetFocus();
}

// Altera takes only the date: the location is locked because the saved products were added to it
// and their components taken from it.
void TFrmRegistroProducao::PreparaAlteracao() {
    PanelItens->SetEnabled(false);
    EdtCodLocal->SetEnabled(false);
    EdtData->SetFocus();
}

bool TFrmRegistroProducao::GravaCabecalho() {
    try {
        // Only an insert produces a code, which must reach EdtCodigo before any line is saved. A
        // change uses the code already there and passes neither company nor location.
        if (inserindo_)
            EdtCodigo->SetText(std::to_string(producao_.Insere(EdtData->Date(), ctx_.codEmp, local_->Inteiro())));
        else
            producao_.Altera(Codigo(), EdtData->Date());
        return true;
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Registro");
        return false;
    }
}

void TFrmRegistroProducao::ExcluiCabecalho() { producao_.Exclui(Codigo()); }

// One line books several stocks: the product goes into the header's location and its components
// come out of it, so the quantity is that of the finished product.
void TFrmRegistroProducao::GravaItem(Currency quant) { producao_.GravaItem(Codigo(), produto_->codPro, quant); }

void TFrmRegistroProducao::BtnConsultarClick() {
    TFrmConsRegistroProducao cons(this, db_, ctx_);
    cons.SetTag(0);
    cons.origem = this;
    cons.ShowModal();
}

void TFrmRegistroProducao::Preenche(int codigo, sys::TDateTime data, int local, const std::string& descricaoLocal) {
    SetTag(1);
    EdtCodigo->SetText(std::to_string(codigo));
    EdtData->SetDate(data);
    // The chosen row already carries the location's name, so code and name are set together.
    // Location 0 is again shown as an empty code.
    local_->Define(local ? std::to_string(local) : "", descricaoLocal);
    BuscaItens();
    Show();
    FormShow();
}

void TFrmRegistroProducao::LimpaItens() {
    produto_.reset();
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtQuant->SetValue(1);
    if (PanelItens->Enabled() && Visible()) EdtCodPro->SetFocus();
}

// ---- TFrmConsRegistroProducao ----------------------------------------------------

void TeclasDeConsulta(common::TForm& f, ui::Button& sair) {
    // The form must see keys before its controls for the two handlers below to work. They hold `f`
    // and `sair` by reference, so the button has to live as long as the form.
    f.SetKeyPreview(true);
    f.OnKeyPress = [&f](ui::Component&, char32_t& k) {
        if (k != 13) return;
        // The key is set to 0 so the focused control does not act on the same Enter after the
        // focus has moved on.
        k = 0;
        f.SelectNext(f.ActiveControl());
    };
    f.OnKeyDown = [&sair](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE) return;
        k = 0;
        // Escape presses the button instead of closing the form directly, so both ways of leaving
        // run the same code.
        sair.Click();
    };
}

TFrmConsRegistroProducao::TFrmConsRegistroProducao(ui::Component* owner, db::Database& db, ContextoMovimento ctx)
    : TFrmConsMovimento(owner, db, ctx, false) {
    // The two dates are placed relative to the group box: at 10, 20 inside a box at 8, 8, the
    // first one appears at 18, 28 of the window.
    std::vector<common::PecaConsulta> pecas = {
        Peca<ui::GroupBox>(nullptr, "GrpPeriodo", {8, 8, 260, 52}, "Período")
            .Com({Peca(DtIni, "DtIni", {10, 20, 110, 22}), Peca(DtFin, "DtFin", {136, 20, 110, 22})})};
    for (auto& p : Comandos({280, 10, 170, 20}, {280, 32, 80, 26}, {8, 68, 544, 290},
                            {{"CODIGO", "CÓDIGO", 80}, {"DATA", "DATA", 100}, {"DESCRICAO", "LOCAL DO ESTOQUE", 300}},
                            {380, 366, 80, 28}, {470, 366, 80, 28}))
        pecas.push_back(std::move(p));
    MontaMovimento({.nome = "FrmConsRegistroProducao", .titulo = "Consulta Registro de Produção", .largura = 560,
                    .altura = 400,
                    .pecas = std::move(pecas)});
    TeclasDeConsulta(*this, *BtnSair);
    // Each time the lookup is shown it starts with today as the whole period and only the
    // signed-in company.
    OnShow = [this](ui::Component&) {
        DtIni->SetDate(sys::Date());
        DtFin->SetDate(sys::Date());
        CheckTodas->SetChecked(false);
    };
    Criado();
}

void TFrmConsRegistroProducao::BtnOKClick() {
    // This lookup was built without a transaction of its own, so what Reabre commits and restarts
    // is the connection's default transaction.
    Reabre();
    ConsultaProducoes(q_, ctx_.codEmp, CheckTodas->Checked(), DtIni->Date(), DtFin->Date(), ctx_.codUsu);
}

void TFrmConsRegistroProducao::BtnLocalizarClick() {
    // The company check comes first, so its message appears even when the lookup has no window to
    // fill. Only a lookup opened from the production window, with Tag 0 and `origem` set, goes on.
    if (!LinhaDaEmpresa(kRegistroPertence) || Tag() != 0 || !origem) return;
    origem->Preenche(q_.FieldByName("CODIGO").AsInteger(), q_.FieldByName("DATA").AsDateTime(),
                     q_.FieldByName("CODIGO_LOCAL_ESTOQUE").AsInteger(), q_.FieldByName("DESCRICAO").AsString());
    Close();
}

}  // namespace backoffice::stock
