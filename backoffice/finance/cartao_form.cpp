/*
 * Runs the card receivables windows: hand entry of an instalment, change of one instalment, the
 * instalments of a sale, and the receipt of what a card administrator owes. The windows check
 * their inputs and pass the data to a CartaoReceber service, which answers with a result holding a
 * message and, where one is at fault, the name of an input to focus. Rows come back as
 * LinhaCartao, and one shared column table turns them into list data, so a grid's row number
 * doubles as an index into the rows kept beside it. The settlement dialog holds a reference to the
 * receipt window, reads its selection again at the confirmation and then has it reload. Code
 * fields are linked only after their controls are built, and are released in the destructors
 * before those controls go.
 */
#include "backoffice/finance/cartao_form.h"

#include <common/data_digitada.h>
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/cartao_form_util.h"
#include "backoffice/finance/receber_form_util.h"

#include "backoffice/finance/bancos_form.h"
#include "backoffice/finance/caixa_form.h"
#include "backoffice/finance/receber_form.h"
#include "backoffice/finance/registros_form.h"

#include <common/control_builder.h>
#include <common/table_register_forms.h>
#include <common/table_register_service.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;

// One object shared by the whole program, built on the first call. It is returned by reference so
// that other code can fill in the hooks; a user of a hook has to test it first, as the sale button
// below does.
GanchosCartao& GanchosDoCartao() {
    static GanchosCartao g;
    return g;
}

using namespace cartao_ui;

namespace {

using receber_ui::CriaData;
using receber_ui::DataRotulada;
using receber_ui::MoedaRotulada;
using receber_ui::Rotulado;
using receber_ui::DataTexto;
using receber_ui::LeData;
using receber_ui::Moeda;
using receber_ui::PoeValor;

// Card values are kept in cents.
Currency Valor(const common::TCurrencyEdit& e) { return Currency::FromDouble(e.Value()).RoundHalfEven(2); }
// Blank or non-numeric text gives 0, so callers cannot tell an empty input from a typed 0; " 12 "
// gives 12.
int Inteiro(const ui::Edit& e) { return platform::sys::StrToIntDef(Trim(e.Text()), 0); }

// The refusal a service gave: the "Aviso" box for a right, else its text,
// with the focus on the field it names.
void MostraResultado(ui::Form& f, const ResultadoReceber& r) {
    if (r.mensagem == common::kSemPermissao) common::MostraSemPermissao();
    else ui::ShowMessage(r.mensagem);
    // Without a field name the message is all there is, and the focus stays where it was.
    if (r.campo.empty()) return;
    // The search goes through the components the form owns, whatever panel or group box they sit
    // in. It depends on each control's Name matching the name the service uses, so renaming an
    // input here silently loses the focus step.
    for (std::size_t i = 0; i < f.ComponentCount(); ++i)
        if (f.Components(i)->Name() == r.campo)
            if (auto* c = dynamic_cast<ui::Control*>(f.Components(i))) return Foca(c);
}

// A code, its lookup button and its name laid out in a row.
void CodigoNome(common::ControlesCodigo& c, ui::Component* dono, ui::Control* pai, const char* cod, const char* btn,
                const char* nome, const char* rotulo, const char* rotuloNome, int x, int y, int wNome = 260) {
    // Builds the three controls only. The campo member that does the lookup is used after Liga has
    // been called, so every caller has to link the trio before touching it. With y = 8 the caption
    // sits at 8 and the inputs at 24.
    CriaRotulo(dono, pai, rotulo, x, y, 106);
    c.cod = Cria<common::TAlignedit>(dono, pai, cod, x, y + 16, 60);
    c.btn = Cria<ui::Button>(dono, pai, btn, x + 62, y + 16, 24, 22);
    c.btn->SetCaption("...");
    if (rotuloNome) CriaRotulo(dono, pai, rotuloNome, x + 110, y, wNome);
    c.nome = Cria<common::TEdit>(dono, pai, nome, x + 110, y + 16, wNome);
    c.nome->SetReadOnly(true);
}

// Order matters at the call: the five pointers have the same type, so two swapped totals would
// still compile.
void MostraTotais(const TotaisCartao& t, common::TCurrencyEdit* bruto, common::TCurrencyEdit* taxa,
                  common::TCurrencyEdit* acres, common::TCurrencyEdit* desc, common::TCurrencyEdit* liq) {
    PoeValor(*bruto, t.bruto);
    PoeValor(*taxa, t.taxa);
    PoeValor(*acres, t.acrescimo);
    PoeValor(*desc, t.desconto);
    PoeValor(*liq, t.liquido);
}

// ---------------------------------------------------------------- the list

// Every column a card list shows, read from its instalment.
const std::vector<form_ui::ColunaDe<LinhaCartao>>& ColunasCartao() {
    using T = db::DataType;
    using L = LinhaCartao;
    using V = db::Value;
    using form_ui::Data;
    // Turns an integer member where 0 stands for none into a null cell: sale 57 shows as 57, sale
    // 0 stays blank.
    auto inteiroOuNulo = [](int L::*m) {
        return form_ui::ColunaDe<L>::Valor([m](const L& l) { return l.*m ? V(l.*m) : V(); });
    };
    // Built once and shared by the definition of the dataset, its filling and the field list of
    // the sale window, so the three cannot drift apart. Grids pick their columns by these names,
    // so a renamed column has to be renamed there too. A payment date of 0 means not paid yet and
    // becomes null instead of a date.
    static const std::vector<form_ui::ColunaDe<L>> c{
        {"CODIGO", &L::codigo}, {"CODIGO_BANDEIRA", &L::bandeira}, {"BANDEIRA", &L::nomeBandeira, 50},
        {"ADMINISTRADORA", &L::administradora, 50}, {"PARCELA", &L::parcela}, Data("EMISSAO", &L::emissao),
        Data("VENCIMENTO", &L::vencimento),
        {"DATA_PAGAMENTO", T::Date, [](const L& l) { return l.pagamento != 0 ? V::DateTime(l.pagamento) : V(); }},
        {"VALOR", &L::valor}, {"TAXA", &L::taxa}, {"LIQUIDO", &L::liquido}, {"ACRESCIMO", &L::acrescimo},
        {"DESCONTO", &L::desconto}, {"VALOR_PAGO", &L::valorPago}, {"DOCUMENTO", &L::documento, 20},
        {"NOME_CLI", &L::nomeCli, 60}, {"NOME_TPV", &L::tipoVenda, 50}, {"COD_CAI", &L::caixa},
        {"COD_EMP", &L::empresa}, {"COD_VEN", T::Integer, inteiroOuNulo(&L::venda)},
        {"CODIGO_DUPLICATA", T::Integer, inteiroOuNulo(&L::duplicata)},
        {"TIPO", T::String, [](const L& l) { return V(TextoTipoCartao(l.tipoCartao)); }, 10}};
    return c;
}

}  // namespace

// The columns are defined once, before the first load; Carrega then only has to fill them from the
// same table.
ListaCartao::ListaCartao() { form_ui::DefineLista(ds_, ColunasCartao()); }

// Keeps its own copy of the rows beside the dataset, in the order given, because the receipt
// window turns selected grid rows into indexes of this copy. An empty vector empties the list.
void ListaCartao::Carrega(const std::vector<LinhaCartao>& linhas) {
    linhas_ = linhas;
    form_ui::EncheLista(ds_, ColunasCartao(), linhas_);
}

// ---------------------------------------------------------------- the hand entry

namespace {

// The card instalments are kept by their service (its checks, its procedure,
// an instalment received never changed); the register's cycle asks it.
class RegistroLancCartao : public common::RegistroServico {
public:
    // The base class is given the table, its key column, the access right and the error text,
    // while saving and deleting go through the service member.
    RegistroLancCartao(platform::db::Database& db, int codEmp, int codCaixa, int codUsu)
        : RegistroServico(db, {"CONTAS_RECEBER_ADM_CARTAO", "CODIGO", {}, kAcessoLancCtrAdm, {}, {},
                               "Erro ao Gravar o Lançamento"}),
          servico(db, codEmp, codCaixa, codUsu) {}

    // Rebuilds the typed record from the text values the form collected by column name. A new row
    // has no code yet and goes out as 0. The code reported back is the one the record holds after
    // the service call, so it must be read after that call, not before.
    common::Resultado Gravar(bool inserindo, const common::Valores& v, const std::vector<int>&,
                             std::optional<int> codigo) override {
        LancamentoCartao l;
        l.codigo = codigo.value_or(0);
        // A date that cannot be read goes to the service as 0 rather than stopping here, so the
        // refusal comes from one place.
        l.emissao = LeData(Texto(v, "EMISSAO")).value_or(0);
        l.vencimento = LeData(Texto(v, "VENCIMENTO")).value_or(0);
        l.documento = Texto(v, "DOCUMENTO");
        l.valor = Currency::FromDouble(Numero(v, "VALOR"));
        l.taxa = Currency::FromDouble(Numero(v, "TAXA"));
        l.bandeira = Inteiro(v, "CODIGO_BANDEIRA");
        l.codCli = Inteiro(v, "COD_CLI");
        l.parcela = Inteiro(v, "PARCELA");
        l.venda = Inteiro(v, "COD_VEN");
        const auto r = servico.GravaLancamento(l, inserindo);
        return r.ok ? Gravado(l.codigo) : Recusa(r);
    }

    // Public because the form keeps a reference to this same object for its lookups and its query
    // window.
    CartaoReceber servico;

protected:
    common::Resultado ExcluiNoServico(int codigo, const std::vector<int>&) override {
        const auto e = servico.ExcluiLancamento(codigo);
        return e.ok ? Gravado(codigo) : Recusa(e);
    }

private:
    // The service names the input at fault; the form knows its column.
    static common::Resultado Recusa(const ResultadoReceber& e) {
        // Only the due date and the amount are translated into columns; a refusal on another
        // input, or on none, carries an empty column and shows just its message.
        return Falha(e.mensagem, e.campo == "EdtVenc" ? "VENCIMENTO" : e.campo == "EdtValor" ? "VALOR" : "");
    }
};

}  // namespace

// The base takes ownership of the register logic, and servico_ is a reference into that object.
// The cast holds because the logic created in the line above is exactly a RegistroLancCartao, and
// it works only after the base has been built, so the order of the initialisers matters.
TFrmLancCTRADM::TFrmLancCTRADM(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa,
                               int codUsu)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroLancCartao>(db, codEmp, codCaixa, codUsu), "EdtCodigo"),
      servico_(static_cast<RegistroLancCartao&>(Logica()).servico) {
    SetName("FrmLancCTRADM");
    SetCaption("Lançamentos Contas a Receber Adm.Cartão Crédito");
    SetClientSize(620, 330);
    ui::Control* p = Panel1;
    // The code above its input, left-aligned, its caption as wide as its text.
    rotuloCodigo->SetBounds(10, 8, static_cast<int>(std::string("Código").size()) * 7 + 8, 16);
    EdtCodigo->SetBounds(10, 24, 70, 22);
    EdtCodigo->SetAlignment(ui::Alignment::LeftJustify);
    novoSemDireitoCancela_ = true;
    EdtEmissao = DataRotulada(this, p, "Data Emissão", 0, "EdtEmissao", 90, 8);
    EdtVenc = DataRotulada(this, p, "Vencimento", 0, "EdtVenc", 190, 8);
    EdtNumDoc = Rotulado<common::TEdit>(this, p, "Número do Documento", 160, "EdtNumDoc", 290, 8, 160);
    EdtNumDoc->SetCharCase(ui::CharCase::UpperCase);
    // The same 20 characters as the DOCUMENTO column of the card lists.
    EdtNumDoc->SetMaxLength(20);
    EdtValor = MoedaRotulada(this, p, "Valor", 0, "EdtValor", 10, 52);
    EdtTaxa = MoedaRotulada(this, p, "Taxa(%)", 0, "EdtTaxa", 130, 52, 80);
    CodigoNome(Bandeira, this, p, "EdtCodBandeira", "BtnConsBandeira", "EdtNomeBandeira", "Bandeira", "Descrição", 10,
               96);
    CodigoNome(Cliente, this, p, "EdtCodCli", "BtnConsCli", "EdtNomeCli", "Cod.Cliente", "Descrição do Cliente", 10,
               140, 360);
    EdtParcela = Rotulado<common::TEdit>(this, p, "Parcela", 0, "EdtParcela", 10, 184, 60);
    common::SoDigitos(*EdtParcela);
    EdtCodVenda = Rotulado<common::TEdit>(this, p, "Cod.Venda", 0, "EdtCodVenda", 90, 184, 80);
    common::SoDigitos(*EdtCodVenda);
    BtnConsVenda = form_ui::Botao(this, p, "BtnConsVenda", "...", 172, 200, 24, 22);

    // Shared by both code fields; the date exits make the same test on their own.
    auto semVerificar = [this] { return NaBarra(); };
    {
        // The brand lookup's Tag 0: code and name back, and by the brand's
        // terms the due date and the fee.
        auto d = DefinicaoBandeira(servico_, this, achada_, false, "erro ao buscar a bandeira");
        d.semVerificar = semVerificar;
        // Example: emission 10/03 and a brand with 30 days give a due date of 09/04. An unreadable
        // emission counts from today. A due date typed before is overwritten, and changing the
        // emission afterwards does not move it, since this runs only when a brand is found.
        d.aoAchar = [this](const common::CodigoAchado&) {
            if (!achada_) return;
            const auto emissao = LeData(EdtEmissao->Text()).value_or(platform::sys::Date());
            EdtVenc->SetText(DataTexto(platform::sys::IncDay(emissao, achada_->dias)));
            EdtTaxa->SetValue(achada_->taxa);
        };
        // Only the fee goes back to 0; the due date worked out from the former brand stays in its
        // input.
        d.aoLimpar = [this] { EdtTaxa->SetValue(0); };
        Bandeira.Liga(std::move(d));
    }
    {
        auto d = DefinicaoClienteCartao(servico_, 41);
        d.focoAposConsulta = EdtVenc;
        d.semVerificar = semVerificar;
        Cliente.Liga(std::move(d));
    }
    // A disabled date is let through, because the inputs are off while a row is being viewed and
    // the user could not correct it. Each handler captures its own copy of the pointer, so it
    // tests and refocuses the field it was attached to.
    for (auto* e : {EdtEmissao, EdtVenc})
        e->OnExit = [this, e](ui::Component&) {
            if (NaBarra() || !e->Enabled() || LeData(e->Text())) return;
            ui::ShowMessage("Data Inválida");
            Foca(e);
        };
    BtnConsVenda->OnClick = [this](ui::Component&) {
        // Without a hook the button does nothing.
        if (!GanchosDoCartao().consultaVenda) return;
        // The chosen sale comes back through the callback: sale 57 with coupon 1234 fills the sale
        // input with "57" and the document with "CF 1234", replacing what was typed there.
        GanchosDoCartao().consultaVenda(*this, 5, [this](int codVen, int cupom) {
            EdtCodVenda->SetText(std::to_string(codVen));
            EdtNumDoc->SetText("CF " + std::to_string(cupom));
            Foca(EdtCodVenda);
        });
    };
    // The handler set by the base is kept and called last. The code fields see the key first, and
    // one they use goes no further. This has to follow the two Liga calls, since it relies on
    // their campo.
    auto base = OnKeyDown;
    OnKeyDown = [this, base](ui::Component& c, ui::Word& k, ui::ShiftState s) {
        if (Bandeira.campo->UsaTecla(k) || Cliente.campo->UsaTecla(k)) return;
        base(c, k, s);
    };
    // These names are the keys under which Gravar reads the values back, so both lists have to
    // change together. The code fields are linked by their code input; the names beside them are
    // for display and are not saved.
    for (auto [coluna, controle] : std::initializer_list<std::pair<const char*, ui::Control*>>{
             {"EMISSAO", EdtEmissao}, {"VENCIMENTO", EdtVenc}, {"DOCUMENTO", EdtNumDoc}, {"VALOR", EdtValor},
             {"TAXA", EdtTaxa}, {"CODIGO_BANDEIRA", Bandeira.cod}, {"COD_CLI", Cliente.cod}, {"PARCELA", EdtParcela},
             {"COD_VEN", EdtCodVenda}})
        Liga(coluna, controle);
    perguntaExclusao_ = "Confirma a Exclusão do Lançamento?";
    focoNovo_ = EdtEmissao;
    Criado();
}

// The code fields are dropped in the body, while the controls they are tied to and the members
// their handlers capture still exist.
TFrmLancCTRADM::~TFrmLancCTRADM() {
    Bandeira.campo.reset();
    Cliente.campo.reset();
}

void TFrmLancCTRADM::Botoes(char acao) {
    // The base goes first because the lines below adjust the state it leaves on the same controls.
    TFrmCadastroTabela::Botoes(acao);
    const bool edita = acao == 'N' || acao == 'A';
    EdtCodigo->SetEnabled(edita);  // off with the other inputs while viewing
    // The code fields are cleared here together with their names. 'G' is not in the list: Mostra
    // calls it after filling the form, and clearing would wipe the brand and client just shown.
    if (acao == 'N' || acao == 'C' || acao == 'E') {
        Bandeira.campo->Limpa();
        Cliente.campo->Limpa();
    }
    Bandeira.campo->SomenteLeitura(!edita);
    Cliente.campo->SomenteLeitura(!edita);
    // Holds in every state: even where the input is enabled, the code cannot be typed.
    EdtCodigo->SetReadOnly(true);
    // The instalment and the sale of a saved row do not change.
    EdtCodVenda->SetEnabled(acao == 'N');
    BtnConsVenda->SetEnabled(acao == 'N');
    EdtParcela->SetEnabled(acao == 'N');
}

// The due date equals the emission only until a brand is found, which replaces it by the emission
// plus the brand's days. The focus comes last, once all defaults are in place.
void TFrmLancCTRADM::Padroes() {
    const std::string hoje = DataTexto(platform::sys::Date());
    EdtEmissao->SetText(hoje);
    EdtVenc->SetText(hoje);
    EdtParcela->SetText("1");
    Foca(EdtEmissao);
}

// After a successful save the row exists, so a further save must count as a change and not as a
// second insertion. After a refusal the flag stays, and the corrected entry is still new.
void TFrmLancCTRADM::AposGravar(bool gravou) {
    if (gravou) inserindo = false;
}

void TFrmLancCTRADM::BtnConsultarClick() {
    // Lives on the stack for a single modal run and works with the database, company and user of
    // this form's own service.
    TFrmConsCTRAdm c(this, servico_.Banco(), servico_.Empresa(), this, servico_.Usuario());
    c.SetTag(0);
    c.ShowModal();
}

// Puts a row from a list on screen as a saved record. The inputs are cleared first so nothing of
// an earlier row remains, and the buttons are set last because their state depends on the form
// being filled. A sale of 0 is shown as an empty input.
void TFrmLancCTRADM::Mostra(const LinhaCartao& l) {
    LimpaCampos();
    EdtCodigo->SetText(std::to_string(l.codigo));
    EdtEmissao->SetText(DataTexto(l.emissao));
    EdtNumDoc->SetText(l.documento);
    EdtVenc->SetText(DataTexto(l.vencimento));
    PoeValor(*EdtValor, l.valor);
    PoeValor(*EdtTaxa, l.taxa);
    Bandeira.campo->Define(std::to_string(l.bandeira), l.nomeBandeira);
    Cliente.campo->Define(std::to_string(l.codCli), l.nomeCli);
    EdtParcela->SetText(std::to_string(l.parcela));
    EdtCodVenda->SetText(l.venda ? std::to_string(l.venda) : "");
    SetTag(1);
    // The row already exists, so a save that follows must not be taken for an insertion.
    inserindo = false;
    Botoes('G');
}

// ---------------------------------------------------------------- instalment change

TFrmAlteraParcelaADM::TFrmAlteraParcelaADM(ui::Component* owner, CartaoReceber& servico, const char* acesso,
                                           std::function<void()> aposGravar)
    : TForm(owner), servico_(servico), acesso_(acesso), aposGravar_(std::move(aposGravar)) {
    // The opener supplies the service, which must outlive this window, the access right to be
    // checked on saving, and a callback that lets it reload its own list.
    SetName("FrmAlteraParcelaADM");
    SetCaption("Alterar Parcelas [Cartão]");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(440, 110);
    EdtCod = Rotulado<common::TEdit>(this, this, "Código", 0, "EdtCod", 8, 8, 70);
    EdtCod->SetReadOnly(true);
    EdtDataEmi = DataRotulada(this, this, "Data Emissão", 0, "EdtDataEmi", 86, 8);
    EdtDataVen = DataRotulada(this, this, "Data Venc.", 0, "EdtDataVen", 184, 8);
    EdtValor = MoedaRotulada(this, this, "Valor", 0, "EdtValor", 282, 8);
    BtnOK = Botao(this, this, "BtnOK", "&Ok", 230, 70);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 334, 70);
    for (auto* e : {EdtDataEmi, EdtDataVen})
        e->OnExit = [this, e](ui::Component&) {
            // An empty date may be left, since the OK button asks for it; a half-typed one such as
            // "12" with the rest blank is held back. Moving to the exit button or out of the
            // window is not stopped.
            if (BtnSair->Focused() || common::SaindoDaJanela(*e) || platform::util::OnlyNumbers(e->Text()).empty() ||
                LeData(e->Text()))
                return;
            ui::ShowMessage("Data Inválida");
            Foca(e);
        };
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDoDialogo(*this);
    Criado();
}

// To be called before the window is shown: the code written here is what the OK button later uses
// to find the instalment. The values are copied into the inputs and the row itself is not kept.
void TFrmAlteraParcelaADM::Preenche(const LinhaCartao& l) {
    EdtCod->SetText(std::to_string(l.codigo));
    EdtDataEmi->SetText(DataTexto(l.emissao));
    EdtDataVen->SetText(DataTexto(l.vencimento));
    PoeValor(*EdtValor, l.valor);
}

void TFrmAlteraParcelaADM::BtnOKClick() {
    if (!common::CamposDaJanelaValidos(*this)) return;  // the shared field check first: its message names the field
    const auto emi = LeData(EdtDataEmi->Text());
    const auto ven = LeData(EdtDataVen->Text());
    // Compared after rounding to cents, so 0.004 becomes 0.00 and counts as no amount.
    if (Valor(*EdtValor) == Currency()) {
        ui::ShowMessage("Digite o valor");
        return Foca(EdtValor);
    }
    if (!emi) {
        ui::ShowMessage("Digite a data de emissão");
        return Foca(EdtDataEmi);
    }
    if (!ven) {
        ui::ShowMessage("Digite a data de vencimento");
        return Foca(EdtDataVen);
    }
    const auto r = servico_.AlteraParcela(Inteiro(*EdtCod), *emi, *ven, Valor(*EdtValor), acesso_);
    // A refusal that names a field keeps the window open for correction. One without a field
    // cannot be mended here, so after its message the opener reloads and the window closes, just
    // as after a success.
    if (!r.ok) {
        MostraResultado(*this, r);
        if (!r.campo.empty()) return;
    }
    if (aposGravar_) aposGravar_();
    Close();
}

// ---------------------------------------------------------------- card data of a sale

common::DefinicaoItens TFrmDadosAdm::Parcelas(TFrmDadosAdm& f) {
    // Called while the arguments of the base constructor are being built, before servico_ and
    // linhas_ exist. It may therefore only capture the reference to the form; the lista function
    // touches those members later, when the rows are loaded.
    common::DefinicaoItens d;
    const auto direita = ui::Alignment::RightJustify;
    d.colunas = {{"CODIGO", "COD.", 60},
                 {"EMISSAO", "EMISSAO", 80}, {"VENCIMENTO", "VENCIMENTO", 80},
                 {"VALOR", "VALOR", 90, ",#0.00", direita}, {"TAXA", "TAXA", 60, ",#0.00", direita},
                 {"BANDEIRA", "BANDEIRA", 200}};
    // Taken from the same column table that LinhasDaLista uses below, so fields and cells line up.
    d.campos = form_ui::CamposDaLista(ColunasCartao());
    // Keeps the loaded rows in linhas_, where the delete and change buttons find the instalment by
    // its grid row. A failed query clears them too, so the grid and the vector stay in step and no
    // old row can be acted on.
    d.lista = [&f](int codVen) {
        try {
            f.linhas_ = f.servico_.ParcelasDaVenda(codVen);
        } catch (const std::exception&) {
            f.linhas_.clear();
        }
        return form_ui::LinhasDaLista(ColunasCartao(), f.linhas_);
    };
    d.ultimaLinha = false;
    return d;
}

// The sale is fixed for the life of the window: every instalment written by the OK button goes to
// it.
TFrmDadosAdm::TFrmDadosAdm(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa,
                           VendaCartao venda)
    : TFrmSoLinhas(owner, db, Parcelas(*this)), servico_(db, codEmp, codCaixa), venda_(venda) {
    SetName("FrmDadosAdm");
    SetCaption("Cartão");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 400);
    CodigoNome(Bandeira, this, this, "EdtCodBandeira", "BtnConsBandeira", "EdtNomeBandeira", "Bandeira",
               "Descrição Bandeira", 8, 8);
    EdtTipo = Rotulado<common::TEdit>(this, this, "Tipo", 0, "EdtTipo", 390, 8, 90);
    EdtTipo->SetReadOnly(true);
    EdtValor = MoedaRotulada(this, this, "Valor", 0, "EdtValor", 8, 52);
    EdtParcelamento = Rotulado<common::TEdit>(this, this, "Parcelamento", 0, "EdtParcelamento", 128, 52, 60);
    common::SoDigitos(*EdtParcelamento);
    BtnOK = Botao(this, this, "BtnOK", "&OK", 420, 66);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 526, 66);
    CriaGrade(this, {8, 104, 624, 220});
    BtnExcluir = Botao(this, this, "BtnExcluir", "&Exclui", 8, 332);
    BtnAlterar = Botao(this, this, "BtnAlterar", "&Alterar", 114, 332);
    LblStatus = CriaRotulo(this, this, "ESC p/ Finalizar", 8, 372, 200);
    LblStatus->SetName("LblStatus");

    // The brand of this form: active ones only, typed or picked in the brand lookup.
    auto d = DefinicaoBandeira(servico_, this, achada_, true, "Erro ao buscar os dados da bandeira");
    // Going to the grid or to the exit button with an unfinished brand code must not bring up the
    // lookup's refusal.
    d.semVerificar = [this] { return BtnSair->Focused() || DBGrid1->Focused(); };
    d.aoAchar = [this](const common::CodigoAchado&) {
        // Only "C" reads as credit; any other type is shown as debit.
        if (achada_) EdtTipo->SetText(achada_->tipo == "C" ? "CRÉDITO" : "DÉBITO");
    };
    // Dropping achada_ is what counts here: otherwise the OK button could still find the former
    // brand in it.
    d.aoLimpar = [this] {
        achada_.reset();
        EdtTipo->SetText("");
    };
    Bandeira.Liga(std::move(d));
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    BtnExcluir->OnClick = [this](ui::Component&) { BtnExcluirClick(); };
    BtnAlterar->OnClick = [this](ui::Component&) { BtnAlterarClick(); };
    TeclasDoDialogo(*this, {&Bandeira});
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TFrmDadosAdm::~TFrmDadosAdm() { Bandeira.campo.reset(); }

// The rows are loaded on showing, when the form and its service are fully built.
void TFrmDadosAdm::FormShow() {
    Recarrega();
    Foca(Bandeira.cod);
}

// Back to an empty entry with one instalment. The amount of 0 is refused by the OK button, so the
// same entry cannot be sent again without typing it.
void TFrmDadosAdm::LimpaItens() {
    Bandeira.campo->Limpa();
    EdtValor->SetValue(0);
    EdtParcelamento->SetText("1");
}

// The checks follow the inputs from brand to instalment count and stop at the first one missing.
// The brand is compared by code: with brand 3 found and 5 now in the input, 3 is not used and 5 is
// looked up.
void TFrmDadosAdm::BtnOKClick() {
    if (!common::CamposDaJanelaValidos(*this)) return;  // an amount it cannot read is refused naming its field
    if (Bandeira.campo->Texto().empty()) {
        ui::ShowMessage("Digite o código da bandeira");
        return Foca(Bandeira.cod);
    }
    if (Valor(*EdtValor) == Currency()) {
        ui::ShowMessage("Digite o valor");
        return Foca(EdtValor);
    }
    if (Trim(EdtParcelamento->Text()).empty()) {
        ui::ShowMessage("Digite a quantidade de parcelas");
        return Foca(EdtParcelamento);
    }
    // A code typed but not found (or changed since) is looked up again: no
    // instalment is written for a brand that is not there.
    if (!achada_ || achada_->codigo != Bandeira.campo->Inteiro())
        if (!Bandeira.campo->Verifica() || !achada_) return;
    // The lambda dereferences achada_, which the test above has made sure is set. Amount and count
    // go out whole, 100.00 and 3 for example; the split into instalments is not done here.
    GravaLinha(
        [this] {
            const auto r =
                servico_.GravaParcelasDaVenda(venda_, achada_->codigo, Valor(*EdtValor), Inteiro(*EdtParcelamento));
            if (!r.ok) MostraResultado(*this, r);
        },
        "");
    Foca(Bandeira.cod);
}

void TFrmDadosAdm::BtnExcluirClick() {
    const int i = DBGrid1->SelectedRow();
    // The row is tested before the question is asked, so with nothing selected no confirmation
    // appears.
    if (i >= 0 && i < static_cast<int>(linhas_.size()) &&
        ui::MessageBox("Confirma a Exclusão da Parcela?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        const auto r = servico_.ExcluiParcela(linhas_[static_cast<std::size_t>(i)].codigo);
        if (!r.ok) MostraResultado(*this, r);
    }
    // Runs whatever the answer was, so the entry is cleared and the list shows what is stored even
    // after a refusal.
    LimpaItens();
    Recarrega();
}

void TFrmDadosAdm::BtnAlterarClick() {
    const int i = DBGrid1->SelectedRow();
    // Covers both no selection and a row number left over from a longer list.
    if (i < 0 || i >= static_cast<int>(linhas_.size())) return;
    // The callback reloads linhas_ while this dialog is still open. That does no harm because
    // Preenche has already copied the row into the inputs.
    TFrmAlteraParcelaADM a(this, servico_, kAcessoLancCtrAdm, [this] { Recarrega(); });
    a.SetTag(0);
    a.Preenche(linhas_[static_cast<std::size_t>(i)]);
    a.ShowModal();
}

// ---------------------------------------------------------------- the receipt

TFrmRECADM::TFrmRECADM(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu)
    : TForm(owner), servico_(db, codEmp, 0, codUsu) {
    SetName("FrmRECADM");
    SetCaption("Contas a Receber Adm.Cartão de Crédito");
    SetClientSize(1000, 600);
    CodigoNome(Adm, this, this, "EdtCodAdm", "BtnConsAdm", "EdtNomeAdm", "Administradora",
               "Descrição da Administradora", 8, 4, 320);
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 460, 22, 150);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOk = Botao(this, this, "BtnOk", "&OK", 620, 16);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 726, 16);
    PC = Cria<ui::PageControl>(this, this, "PC", 4, 52, 992, 460);
    // The order of creation gives the page numbers: "A Receber" is 0 and "Recebidas" is 1. Carrega
    // and the OK button depend on them.
    auto* pa = new ui::TabSheet(*PC);
    pa->SetCaption("A Receber");
    auto* pr = new ui::TabSheet(*PC);
    pr->SetCaption("Recebidas");
    GridAReceber = GradeDaLista(this, pa, "DBGrid1", aReceber_, dsA_, 2, 2, 980, 420);
    // Several instalments are settled in one go, so the open list allows more than one selected
    // row; the received one does not need it.
    GridAReceber->SetMultiSelect(true);
    // Only the first entry spells out std::tuple; the rest take their type from it. The first
    // string of each must be a column name of the shared table.
    for (auto [c, t, w, fmt] :
         {std::tuple{"CODIGO", "COD.", 60, ""}, {"BANDEIRA", "BANDEIRA", 120, ""}, {"PARCELA", "PARC.", 40, ""},
          {"EMISSAO", "EMISSÃO", 84, ""}, {"VENCIMENTO", "VENCTO", 84, ""}, {"VALOR", "VALOR", 80, ",#0.00"},
          {"TAXA", "TAXA(%)", 56, ",#0.00"}, {"LIQUIDO", "LIQUIDO", 80, ",#0.00"}, {"DOCUMENTO", "DOCUMENTO", 100, ""},
          {"NOME_CLI", "CLIENTE", 160, ""}, {"NOME_TPV", "TIPO DE VENDA", 100, ""}, {"COD_CAI", "CAIXA", 44, ""},
          {"COD_EMP", "EMP", 36, ""}, {"COD_VEN", "VENDA", 60, ""}, {"CODIGO_DUPLICATA", "DUPLICATA", 70, ""}})
        Coluna(*GridAReceber, c, t, w, fmt);
    GridRecebidas = GradeDaLista(this, pr, "DBGrid2", recebidas_, dsR_, 2, 2, 980, 420);
    for (auto [c, t, w, fmt] :
         {std::tuple{"CODIGO", "COD.", 60, ""}, {"EMISSAO", "EMISSÃO", 84, ""}, {"VENCIMENTO", "VENCTO", 84, ""},
          {"DATA_PAGAMENTO", "PAGTO.", 84, ""}, {"VALOR", "VALOR", 80, ",#0.00"}, {"TAXA", "TAXA", 56, ",#0.00"},
          {"LIQUIDO", "LIQUIDO", 80, ",#0.00"}, {"ACRESCIMO", "ACRÉSC.", 70, ",#0.00"},
          {"DESCONTO", "DESCONTO", 70, ",#0.00"}, {"VALOR_PAGO", "VL.PAGO", 80, ",#0.00"},
          {"NOME_TPV", "TIPO VENDA", 100, ""}, {"DOCUMENTO", "DOCUMENTO", 100, ""}, {"COD_VEN", "VENDA", 60, ""},
          {"COD_EMP", "EMP", 36, ""}, {"COD_CAI", "CAIXA", 44, ""}})
        Coluna(*GridRecebidas, c, t, w, fmt);
    BtnSel = Botao(this, this, "BtnSel", "Se&lecionar", 8, 520);
    BtnRec = Botao(this, this, "BtnRec", "&Baixar", 114, 520);
    int x = 230;
    // Each entry carries the address of the member to fill, so the loop both creates the input and
    // stores it. The inputs stand 120 apart from 230, which puts the fifth at 710.
    for (auto [e, n, r] : {std::tuple{&EdtTotalBruto, "EdtTotalBruto", "Total Bruto"},
                           {&EdtTotalTaxa, "EdtTotalTaxa", "Vl. Ref.Taxa"}, {&EdtTotalAcres, "EdtTotalAcres", "Acréscimo"},
                           {&EdtTotalDesc, "EdtTotalDesc", "Desconto"}, {&EdtTotalLiq, "EdtTotalLiq", "Total Líquido"}}) {
        CriaRotulo(this, this, r, x, 516, 110);
        *e = Moeda(this, this, n, x, 532);
        (*e)->SetReadOnly(true);
        x += 120;
    }
    Adm.Liga(DefinicaoAdministradora(servico_, this, 4, "Bandeira não cadastrada"));
    // The definition is adjusted in place, which is possible only once Liga has been called.
    Adm.campo->Definicao().focoAposConsulta = BtnOk;
    Adm.campo->Definicao().semVerificar = [this] { return BtnSair->Focused(); };
    form_ui::Cliques(this, {{BtnOk, &TFrmRECADM::BtnOkClick}, {BtnSair, &TFrmRECADM::Close},
                            {BtnSel, &TFrmRECADM::BtnSelClick}, {BtnRec, &TFrmRECADM::BtnRecClick}});
    // Attached after both pages exist, so adding them cannot start a load while the form is half
    // built.
    PC->OnChange = [this](ui::Component&) { Carrega(); };
    TeclasDoDialogo(*this, {&Adm});
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TFrmRECADM::~TFrmRECADM() {
    // Removing the pages while the window goes changes the page.
    PC->OnChange = {};
    // Carrega reads this field, so it can go only after the page handler has been removed.
    Adm.campo.reset();
    // The lists and data sources are members and are destroyed before the base window frees its
    // controls, so the grids have to let go of them first.
    SoltaGrade(GridAReceber, dsA_);
    SoltaGrade(GridRecebidas, dsR_);
}

void TFrmRECADM::FormShow() {
    Adm.campo->Limpa();
    PC->SetActivePageIndex(0);
    Foca(Adm.cod);
}

// Also called after a receipt. Either way the window ends on the open instalments, even when the
// button is pressed on the received page.
void TFrmRECADM::BtnOkClick() {
    // Changing the page loads it; on "A Receber" already, load it here.
    if (PC->ActivePageIndex() != 0) PC->SetActivePageIndex(0);
    else Carrega();
}

void TFrmRECADM::Carrega() {
    if (Adm.campo->Texto().empty()) {
        ui::ShowMessage("Digite o código da Administradora");
        return Foca(Adm.cod);
    }
    // The page in view decides both which list is filled and which instalments are asked for; the
    // other list keeps its former content until its page is opened.
    const bool recebidas = PC->ActivePageIndex() == 1;
    ListaCartao& lista = recebidas ? recebidas_ : aReceber_;
    try {
        lista.Carrega(servico_.ParcelasDaAdministradora(Adm.campo->Inteiro(), recebidas, CheckEmp->Checked()));
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        // Emptied on failure, so the rows of an earlier administrator do not stay on screen under
        // the new code.
        lista.Carrega({});
    }
    // Selecting and settling apply to open instalments only, so both buttons are off on the
    // received page.
    BtnSel->SetEnabled(!recebidas);
    BtnRec->SetEnabled(!recebidas);
    // Summed from the rows just loaded, so the totals cover the whole list in view and not the
    // selection.
    MostraTotais(SomaTotaisCartao(lista.Linhas()), EdtTotalBruto, EdtTotalTaxa, EdtTotalAcres, EdtTotalDesc,
                 EdtTotalLiq);
}

void TFrmRECADM::BtnSelClick() {
    // ToggleRow flips a row, so the selection has to be empty first: with row 1 of three already
    // selected, toggling all would leave only 0 and 2.
    GridAReceber->ClearSelection();
    for (int i = 0; i < GridAReceber->RowCount(); ++i) GridAReceber->ToggleRow(i);
    aReceber_.Dados().First();
}

// Returns copies, so the result stays valid when the list is loaded again. Row numbers outside the
// kept rows are skipped.
std::vector<LinhaCartao> TFrmRECADM::Selecionadas() const {
    std::vector<LinhaCartao> r;
    for (int i : GridAReceber->SelectedRows())
        if (i >= 0 && i < static_cast<int>(aReceber_.Linhas().size()))
            r.push_back(aReceber_.Linhas()[static_cast<std::size_t>(i)]);
    return r;
}

void TFrmRECADM::BtnRecClick() {
    const auto sel = Selecionadas();
    if (sel.empty()) return ui::ShowMessage("Nenhuma parcela selecionada");
    Currency soma;
    // The sum takes the net value of each instalment: 97.00 and 48.50 give 145.50. That figure
    // opens both as the dialog's gross and as its net, before any addition or discount is entered.
    for (const auto& l : sel) soma += l.liquido;
    TFrmCtrAdmRec rec(this, servico_.Banco(), *this);
    PoeValor(*rec.EdtTotalBruto, soma);
    PoeValor(*rec.EdtTotalLiq, soma);
    rec.EdtAcres->SetValue(0);
    rec.EdtDesc->SetValue(0);
    rec.EdtData->SetDate(platform::sys::Date());
    // When set, this hook receives the filled dialog in place of the modal run; the dialog ends
    // with this method, so the hook must not keep it.
    if (abreRecebimento) abreRecebimento(rec);
    else rec.ShowModal();
}

// Receives the window rather than the rows: the selection is fetched from it when the receipt is
// confirmed, and its service does the settling.
TFrmCtrAdmRec::TFrmCtrAdmRec(ui::Component* owner, platform::db::Database& db, TFrmRECADM& origem)
    : TForm(owner), db_(db), origem_(origem) {
    SetName("FrmCtrAdmRec");
    SetCaption("Contas a Receber Adm.Cartão [Recebimento]");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(560, 250);
    EdtTotalBruto = MoedaRotulada(this, this, "Valor Bruto", 0, "EdtTotalBruto", 8, 8);
    EdtTotalBruto->SetReadOnly(true);
    EdtAcres = MoedaRotulada(this, this, "Acréscimo", 0, "EdtAcres", 126, 8);
    EdtDesc = MoedaRotulada(this, this, "Desconto", 0, "EdtDesc", 244, 8);
    EdtTotalLiq = MoedaRotulada(this, this, "Valor Líquido", 0, "EdtTotalLiq", 362, 8);
    EdtTotalLiq->SetReadOnly(true);
    EdtData = Rotulado<ui::DateTimePicker>(this, this, "Data do Recebimento", 150, "EdtData", 8, 54, 110);
    auto* g = Cria<ui::GroupBox>(this, this, "GrpContaCentro", 8, 100, 544, 100);
    g->SetCaption("Conta/Centro de Custo");
    CodigoNomeLinha(Conta, this, g, "EdtCodConta", "BtnConsConta", "EdtNomeConta", 8, 20, 300);
    EdtCentroCusto = Cria<common::TMaskEdit>(this, g, "EdtCentroCusto", 8, 56, 80);
    EdtCentroCusto->SetEditMask("9.99.999;0;_");
    BtnConsCentroCusto = form_ui::Botao(this, g, "BtnConsCentroCusto", "...", 90, 56, 24, 22);
    EdtCodCentroCusto = Cria<common::TEdit>(this, g, "EdtCodCentroCusto", 118, 56, 60);
    EdtCodCentroCusto->SetReadOnly(true);
    EdtNomeCentroCusto = Cria<common::TEdit>(this, g, "EdtNomeCentroCusto", 182, 56, 300);
    EdtNomeCentroCusto->SetReadOnly(true);
    BtnOK = Botao(this, this, "BtnOK", "&OK", 340, 214);
    BtnCancelar = Botao(this, this, "BtnCancelar", "&Cancelar", 446, 214);
    LigaContaCorrente(Conta, db, this, 16, [this] { return BtnCancelar->Focused(); });
    Conta.campo->Definicao().focoAposConsulta = EdtCentroCusto;
    {
        // An account asks its cost centre: the field is marked required then.
        auto& d = Conta.campo->Definicao();
        // Captured by value in both handlers below, since this block ends long before they run.
        const auto marca = [this](bool on) {
            EdtCentroCusto->SetObrigatorio(on);
            EdtCentroCusto->SetColor(on ? common::COR_OBRIGATORIO : ui::clWindow);
        };
        // The handler already in the definition is saved and called first; replacing it outright
        // would lose what the account link set up.
        d.aoAchar = [marca, antes = d.aoAchar](const common::CodigoAchado& a) {
            if (antes) antes(a);
            marca(true);
        };
        d.aoLimpar = [marca, antes = d.aoLimpar] {
            if (antes) antes();
            marca(false);
        };
    }
    for (auto* e : {EdtAcres, EdtDesc}) e->OnExit = [this](ui::Component&) { Recalcula(); };
    // Built after its inputs because it takes references to them. The chosen centre's code goes to
    // EdtCodCentroCusto, and that is the number sent with the receipt, not the masked text the
    // user types.
    centro_ = std::make_unique<common::CampoCodigo>(
        *EdtCentroCusto, *EdtNomeCentroCusto,
        DefinicaoCentroCusto(this, db_, *EdtCentroCusto,
                             {.tag = 10, .sinteticaMantemCodigo = true, .escolhido = CodigoNoCampo(EdtCodCentroCusto),
                              .semVerificar = [this] { return BtnCancelar->Focused(); }}),
        BtnConsCentroCusto);
    form_ui::Cliques(this, {{BtnOK, &TFrmCtrAdmRec::BtnOKClick}, {BtnCancelar, &TFrmCtrAdmRec::Close}});
    TeclasDoDialogo(*this, {&Conta});
    OnShow = [this](ui::Component&) { Foca(EdtAcres); };
    Criado();
}

TFrmCtrAdmRec::~TFrmCtrAdmRec() {
    // Both code fields go before the inputs they refer to.
    Conta.campo.reset();
    centro_.reset();
}

// Net is gross plus addition less discount: 145.50 + 2.00 - 5.50 = 142.00. While either input
// cannot be read the former net stays on screen.
void TFrmCtrAdmRec::Recalcula() {
    if (common::CampoErrado(*EdtAcres) || common::CampoErrado(*EdtDesc)) return;  // refused at the OK
    PoeValor(*EdtTotalLiq, Valor(*EdtTotalBruto) + Valor(*EdtAcres) - Valor(*EdtDesc));
}

bool TFrmCtrAdmRec::CentroExit() { return centro_->Verifica(); }

void TFrmCtrAdmRec::BtnConsCentroCustoClick() { centro_->AbreConsulta(); }

// Account and cost centre go together: both filled or both empty. The checks run from the cheapest
// to the lookups, and the confirmation is asked only when everything else has passed.
void TFrmCtrAdmRec::BtnOKClick() {
    // An addition or discount it cannot read is refused with its field, never received as 0.
    if (!common::CamposDaJanelaValidos(*this)) return;
    const bool temConta = !Conta.campo->Texto().empty();
    // Judged by its digits, so separators or blanks of the mask do not count as an entry.
    const bool temCentro = !platform::util::OnlyNumbers(EdtCentroCusto->Text()).empty();
    if (temConta && !temCentro) {
        ui::ShowMessage("Digite o Centro de Custo");
        return Foca(EdtCentroCusto);
    }
    if (temCentro && !temConta) {
        ui::ShowMessage("Digite o Código da Conta");
        return Foca(Conta.cod);
    }
    // Looks both codes up again, the account first; a failure there skips the cost centre and ends
    // the receipt before the question.
    if (temConta && (!Conta.campo->Verifica() || !CentroExit())) return;
    // The hook, when set, answers in place of the message box.
    const bool sim = confirma ? confirma()
                              : ui::MessageBox("Confirma o Recebimento?", "Atenção",
                                               ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    if (!sim) return;
    // Brings the net on screen up to date with the inputs. The record below carries gross,
    // addition and discount but not the net.
    Recalcula();
    BaixaCartao b;
    b.data = EdtData->Date();
    b.bruto = Valor(*EdtTotalBruto);
    b.acrescimo = Valor(*EdtAcres);
    b.desconto = Valor(*EdtDesc);
    // Without an account both codes go as 0, even if a centre's code is still in its read-only
    // input.
    b.codConta = temConta ? Conta.campo->Inteiro() : 0;
    b.codCentroCusto = temConta ? Inteiro(*EdtCodCentroCusto) : 0;
    // The selection is read again here while the gross was summed when the dialog opened, so the
    // list behind must not be reloaded or reselected in between.
    const auto r = origem_.Servico().Baixa(origem_.Selecionadas(), b);
    if (!r.ok) {
        MostraResultado(*this, r);
        // A refusal tied to an input leaves the dialog open to correct it; one without a field
        // falls through to the reload and closes it.
        if (!r.campo.empty()) return;
    }
    origem_.BtnOkClick();
    Close();
}

}  // namespace backoffice::finance
