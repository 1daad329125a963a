/*
 * Builds the windows for accounting entries: lookups and registers of standard histories and
 * postings, and the screen that enters a document's debits and credits. A caller of the entry
 * screen sets its Tag as the document mode and calls Define before showing it. Choosing a standard
 * posting fills the accounts and the history, BtnGravarClick saves through servico_, and BuscaLan
 * then reloads the rows and both totals. The close query compares those totals with the
 * document's, so BuscaLan has to follow every change to the entries.
 */
#include "backoffice/finance/contab_form.h"

#include <common/data_digitada.h>
#include "backoffice/finance/comum_pagar_form.h"

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using common::Cria;
using common::CriaRotulo;

// The caller decides who frees the window: the code fields pass an owner, while BtnConsultarClick
// passes nullptr and holds the result in a unique_ptr.
common::TFrmConsTabela* CriaTFrmConsLancPadrao(ui::Component* owner, db::Database& banco) {
    return ConsultaDe(owner, banco, ConsLancPadrao(), "Consulta de Lançamento Padrão",
                      {{"COD_LAN", "COD.", 60},
                       {"NOME_LAN", "DESCRICAO", 300},
                       {"CONTA_DEBITO", "CONTA DEBITO", 100},
                       {"CONTA_CREDITO", "CONTA CREDITO", 100}});
}

common::TFrmConsTabela* CriaTFrmConsHistorico(ui::Component* owner, db::Database& banco) {
    return ConsultaDe(owner, banco, ConsHistorico(), "Consulta de Historico",
                      {{"COD_HIS", "COD.", 60}, {"NOME_HIS", "DESCRIÇÃO", 380}});
}

// Has no behaviour of its own: the base class gets the table definition, the description column
// and the lookup to open.
TFrmCadHistorico::TFrmCadHistorico(ui::Component* owner, db::Database& banco)
    : TFrmCadDescricao(owner, banco, HistoricoPadrao(), "FrmCadHistorico", "Cadastro de Historico", "NOME_HIS", 50,
                       CriaTFrmConsHistorico) {}

// ---- standard postings ----------------------------------------------------------------

TFrmCadLancContabil::TFrmCadLancContabil(ui::Component* owner, db::Database& banco)
    : TFrmCadastroTabela(owner, banco, RegistroDe(banco, LancamentoPadrao()), "cod_lan"), db_(banco) {
    SetName("FrmCadLancContabil");
    SetCaption("Cadastro de Lançamento Contábil");
    EdtNome = Texto("NOME_LAN", "EdtNome", "Descrição", 60);
    EdtCodHis = Texto("COD_HIS", "EdtCodHis", "Cod. Histórico", 0, false, 80);
    // The code and both accounts are converted to integers when the record is saved, so these
    // fields are limited to digits.
    finance::SoDigitos(*EdtCodHis);
    // Placed from the code field, which is 80 wide: 84 leaves a gap of 4, and the next button at
    // 110 comes 2 after this one's 24.
    BtnConsHis = Cria<ui::Button>(this, EdtCodHis->Parent(), "BtnConsHis", EdtCodHis->Left() + 84, EdtCodHis->Top(), 24, 22);
    BtnConsHis->SetCaption("...");
    BtnCadHis = Cria<ui::Button>(this, EdtCodHis->Parent(), "BtnCadHis", EdtCodHis->Left() + 110, EdtCodHis->Top(), 24, 22);
    BtnCadHis->SetCaption("+");
    EdtNomeHis = Texto("", "EdtNomeHis", "Histórico", 0, false, 320);
    // Read-only because the name belongs to the history table; campoHis_ writes it from the code.
    EdtNomeHis->SetReadOnly(true);
    EdtDebito = Texto("CONTA_DEBITO", "EdtDebito", "Débito", 0, false, 100);
    finance::SoDigitos(*EdtDebito);
    EdtCredito = Texto("CONTA_CREDITO", "EdtCredito", "Crédito", 0, false, 100);
    finance::SoDigitos(*EdtCredito);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(banco, "HISTORICO_PADRAO", "COD_HIS", "NOME_HIS");
    d.consulta = "FrmConsHistorico";
    d.tag = 1;
    d.criaConsulta = [this] { return CriaTFrmConsHistorico(this, db_); };
    // True while the focus is on the exit or cancel button, so a clerk who is leaving is not held
    // by a wrong history code.
    d.semVerificar = [this] { return BtnSair->Focused() || BtnCancelar->Focused(); };
    d.focoAposConsulta = EdtNomeHis;
    campoHis_ = std::make_unique<common::CampoCodigo>(*EdtCodHis, *EdtNomeHis, std::move(d), BtnConsHis);
    BtnCadHis->OnClick = [this](ui::Component&) {
        // The window lives on the stack and therefore gets no owner, which would otherwise try to
        // free it as well.
        TFrmCadHistorico h(nullptr, db_);
        h.SetTag(0);
        h.ShowModal();
    };
    focoNovo_ = EdtNome;
    focoAlterar_ = EdtNome;
    Termina(480);
}

// The base call has to come first: it puts the record's code into EdtCodHis, and the next line
// reads it there to show the matching name.
void TFrmCadLancContabil::Preenche(const common::Valores& v) {
    TFrmCadastroTabela::Preenche(v);
    campoHis_->Mostra(platform::util::Trim(EdtCodHis->Text()));
}

void TFrmCadLancContabil::BtnConsultarClick() {
    // Tag 1: the chosen posting comes back into this register, its toolbar as it was.
    std::unique_ptr<common::TFrmConsTabela> c(CriaTFrmConsLancPadrao(nullptr, db_));
    // The receiver is registered before the lookup is shown and under the Tag the lookup is given
    // below. It is a local variable, so the registration ends with this method.
    common::ReceptorTemporario r("FrmConsLancPadrao", 1, [this](const common::Escolha& e) {
        int cod = 0;
        if (!platform::sys::TryStrToInt(e.codigo, cod)) return;
        // The whole record is read again by its code. If it no longer exists, the register keeps
        // what it was showing.
        if (auto v = Logica().Ler(cod, {})) Preenche(*v);
    });
    c->SetTag(1);
    c->ShowModal();
}

// ---- entry screen -------------------------------------------------------------------------

TFrmLancContabil::TFrmLancContabil(ui::Component* owner, db::Database& banco, int codEmp)
    : TForm(owner), servico_(banco, codEmp) {
    form_ui::Janela(*this, "FrmLancContabil", "Lançamento Contábil", 800, 560);
    // Draws a label at y and its edit 16 below, so callers give the position of the label. The
    // last argument makes the edit read-only.
    auto rotulado = [this](const char* nome, const char* rotulo, int x, int y, int w, bool leitura) {
        CriaRotulo(this, this, rotulo, x, y, 0);
        auto* e = Cria<common::TEdit>(this, this, nome, x, y + 16, w);
        e->SetReadOnly(leitura);
        return e;
    };
    EdtCodigo = rotulado("EdtCodigo", "Codigo", 8, 4, 80, true);
    EdtSeq = rotulado("EdtSeq", "Seq.", 96, 4, 50, true);
    EdtData = rotulado("EdtData", "Data", 154, 4, 90, true);
    CriaRotulo(this, this, "Valor Total", 252, 4, 100);
    EdtValorTotal = Cria<common::TCurrencyEdit>(this, this, "EdtValorTotal", 252, 20, 110);
    EdtValorTotal->SetReadOnly(true);
    CriaRotulo(this, this, "Lançamento Padrão", 8, 50, 140);
    EdtCodLan = Cria<common::TAlignedit>(this, this, "EdtCodLan", 8, 66, 70);
    BtnConsLan = form_ui::Botao(this, this, "BtnConsLan", "...", 80, 66, 24, 22);
    BtnCadLan = form_ui::Botao(this, this, "BtnCadLan", "+", 106, 66, 24, 22);
    EdtNomeLan = Cria<common::TEdit>(this, this, "EdtNomeLan", 134, 66, 400);
    EdtNomeLan->SetReadOnly(true);
    // Both accounts are read-only, so they come from a standard posting and cannot be typed in.
    EdtContaDeb = rotulado("EdtContaDeb", "Conta Débito", 8, 94, 80, true);
    EdtNomeDeb = rotulado("EdtNomeDeb", "", 96, 94, 300, true);
    EdtContaCred = rotulado("EdtContaCred", "Conta Crédito", 404, 94, 80, true);
    EdtNomeCred = rotulado("EdtNomeCred", "", 492, 94, 300, true);
    CriaRotulo(this, this, "Valor(*)", 8, 140, 80);
    EdtValor = Cria<common::TCurrencyEdit>(this, this, "EdtValor", 8, 156, 110);
    EdtHistorico = rotulado("EdtHistorico", "Histórico(*)", 126, 140, 560, false);
    EdtHistorico->SetMaxLength(200);
    BtnGravar = form_ui::Botao(this, this, "BtnGravar", "&Gravar", 700, 150, 92, 30);
    // An in-memory copy of the entries for the grid; BuscaLan fills it. Its names must match those
    // used in the grid's columns and in PoeLinha.
    form_ui::CriaCampos(dados_,
                        {{"COD_LAN", db::DataType::Integer},
                         {"DATA_LAN", db::DataType::Date},
                         {"COD_CTA", db::DataType::Integer},
                         {"NUMERO_CTA", db::DataType::String},
                         {"DEBCRED", db::DataType::String},
                         {"VALOR_LAN", db::DataType::Currency},
                         {"NOME_CTA", db::DataType::String}},
                        100);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&dados_);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 190, 784, 300);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_LAN", "COD.", 60);
    DBGrid1->AddColumn("DATA_LAN", "DATA", 80);
    DBGrid1->AddColumn("COD_CTA", "CONTA", 60);
    DBGrid1->AddColumn("NUMERO_CTA", "CLASSIF.", 110);
    DBGrid1->AddColumn("DEBCRED", "DEB/CRED", 80);
    auto& v = DBGrid1->AddColumn("VALOR_LAN", "VALOR", 90);
    v.displayFormat = ",#0.00";
    v.alignment = ui::Alignment::RightJustify;
    DBGrid1->AddColumn("NOME_CTA", "DESCRIÇÃO DA CONTA", 280);
    CriaRotulo(this, this, "Total Débito", 8, 500, 90);
    EdtTotalDeb = Cria<common::TCurrencyEdit>(this, this, "EdtTotalDeb", 8, 516, 110);
    EdtTotalDeb->SetReadOnly(true);
    CriaRotulo(this, this, "Total Crédito", 126, 500, 90);
    EdtTotalCred = Cria<common::TCurrencyEdit>(this, this, "EdtTotalCred", 126, 516, 110);
    EdtTotalCred->SetReadOnly(true);
    BtnExcluir = form_ui::Botao(this, this, "BtnExcluir", "&Excluir", 600, 514, 92, 30);
    BtnSair = form_ui::Botao(this, this, "BtnSair", "&Sair", 700, 514, 92, 30);

    common::DefinicaoCampoCodigo d;
    // The lookup goes through Padrao, which joins the history, so a standard posting whose history
    // is missing counts as not registered. Text that is not a number is treated the same way.
    d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
        int cod = 0;
        if (!platform::sys::TryStrToInt(c, cod)) return std::nullopt;
        auto p = servico_.Padrao(cod);
        if (!p) return std::nullopt;
        return common::CodigoAchado{c, p->nome};
    };
    d.mensagem = "Lançamento Padrão não Cadastrado";
    d.mensagemErro = "Erro ao buscar o Lançamento Padrão";
    d.consulta = "FrmConsLancPadrao";
    d.tag = 0;
    d.criaConsulta = [this, &banco] { return CriaTFrmConsLancPadrao(this, banco); };
    d.verificaAposConsulta = true;
    d.semVerificar = [this] { return BtnSair->Focused() || DBGrid1->Focused(); };
    // The found item carries just a code and a name, so the posting is read once more for its
    // accounts and history.
    d.aoAchar = [this](const common::CodigoAchado& a) {
        int cod = 0;
        platform::sys::TryStrToInt(a.codigo, cod);
        if (auto p = servico_.Padrao(cod)) {
            // Account 0 means the posting has none on that side; the field is left blank so that
            // no "0" shows and BuscaConta looks up no name.
            EdtContaDeb->SetText(p->debito ? std::to_string(p->debito) : "");
            EdtContaCred->SetText(p->credito ? std::to_string(p->credito) : "");
            EdtHistorico->SetText(p->historico);
        }
        // Runs after the account fields are set, as it takes the codes from them.
        BuscaConta();
    };
    d.aoLimpar = [this] {
        for (auto* e : {EdtContaDeb, EdtNomeDeb, EdtContaCred, EdtNomeCred, EdtHistorico}) e->SetText("");
    };
    d.focoAposConsulta = EdtValor;
    campoLan_ = std::make_unique<common::CampoCodigo>(*EdtCodLan, *EdtNomeLan, std::move(d), BtnConsLan);
    BtnCadLan->OnClick = [this, &banco](ui::Component&) {
        TFrmCadLancContabil c(nullptr, banco);
        c.SetTag(0);
        c.ShowModal();
    };
    // Covers typed letters only. Text put in by a standard posting does not pass through here,
    // which is why BtnGravarClick converts the history again.
    EdtHistorico->OnKeyPress = [](ui::Component&, char32_t& k) {
        if (k >= U'a' && k <= U'z') k = k - U'a' + U'A';
    };
    form_ui::Cliques(this, {{BtnGravar, &TFrmLancContabil::BtnGravarClick},
                            {BtnExcluir, &TFrmLancContabil::BtnExcluirClick}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    form_ui::FechaComEsc(*this);
    // Enter moves to the next field, and setting the key to 0 keeps it from being processed
    // further. In the history field Enter is left alone.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k != 13 || EdtHistorico->Focused()) return;
        k = 0;
        SelectNext(ActiveControl());
    };
    // The entries must balance the document before the screen lets it go.
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        pode = PodeFechar();
        if (!pode) ui::ShowMessage(kLancamentosDiferem);
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TFrmLancContabil::~TFrmLancContabil() {
    // The grid and its data source belong to the form and outlive dados_, because members are
    // destroyed before the base class frees its components. The link is cut here so that they do
    // not refer to a destroyed dataset.
    form_ui::SoltaGrade(DBGrid1, ds_);
}

// Must run before the window is shown: FormShow takes the amount to propose from the total set
// here and lists the entries of this code and sequence.
void TFrmLancContabil::Define(int codigo, int sequencia, TDateTime data, Currency total) {
    codigo_ = codigo, sequencia_ = sequencia, data_ = data;
    EdtCodigo->SetText(std::to_string(codigo));
    EdtSeq->SetText(std::to_string(sequencia));
    EdtData->SetText(platform::sys::FormatDateTime("dd/mm/yyyy", data));
    EdtValorTotal->SetValue(total.ToDouble());
}

void TFrmLancContabil::FormShow() {
    Limpa();
    BuscaLan();
    if (EdtCodLan->CanFocus()) EdtCodLan->SetFocus();
}

void TFrmLancContabil::Limpa() {
    campoLan_->Limpa();
    for (auto* e : {EdtContaDeb, EdtNomeDeb, EdtContaCred, EdtNomeCred, EdtHistorico}) e->SetText("");
    // Proposes the document's full total, not what is left to post. With a total of 100 and 60
    // already debited, the field shows 100 again and the clerk has to change it.
    EdtValor->SetValue(EdtValorTotal->Value());
}

// Shows the account names for the codes now in the fields. A blank, non-numeric or unknown account
// clears its name, so the name of an earlier account does not remain.
void TFrmLancContabil::BuscaConta() {
    auto nome = [this](common::TEdit& cod, common::TEdit& destino) {
        int c = 0;
        const std::string t = platform::util::Trim(cod.Text());
        if (t.empty() || !platform::sys::TryStrToInt(t, c)) return destino.SetText("");
        destino.SetText(servico_.NomeConta(c).value_or(""));
    };
    nome(*EdtContaDeb, *EdtNomeDeb);
    nome(*EdtContaCred, *EdtNomeCred);
}

// Refills linhas_, the grid's dataset and both totals in one go. BtnExcluirClick uses the grid row
// as an index into linhas_, so the two must hold the same rows in the same order.
void TFrmLancContabil::BuscaLan() {
    try {
        linhas_ = servico_.Lista(Tag(), codigo_, sequencia_);
    } catch (const std::exception& e) {
        // After a failed read the old rows are dropped, so the grid ends up empty and both totals
        // zero. A document with a total other than zero then stays open.
        linhas_.clear();
        ui::ShowMessage(e.what());
    }
    dados_.EmptyDataSet();
    // Summed as Currency, split by the same rule as the grid's text: 1 is a debit, any other value
    // a credit. Debits of 60 and 40 and one credit of 100 give 100 on each side.
    Currency deb, cred;
    for (const auto& l : linhas_) {
        PoeLinha(dados_, {{"COD_LAN", db::Value(l.codLan)}, {"DATA_LAN", db::Value::DateTime(l.data)},
                          {"COD_CTA", db::Value(l.codCta)}, {"NUMERO_CTA", db::Value(l.numeroCta)},
                          {"DEBCRED", db::Value(TextoDCContabil(l.dc))}, {"VALOR_LAN", db::Value(l.valor)},
                          {"NOME_CTA", db::Value(l.nomeCta)}});
        (l.dc == 1 ? deb : cred) += l.valor;
    }
    dados_.First();
    EdtTotalDeb->SetValue(deb.ToDouble());
    EdtTotalCred->SetValue(cred.ToDouble());
}

// Judges by the totals on the screen, not by a new read. The fields hold doubles, so the values
// are turned back into Currency before the exact comparison.
bool TFrmLancContabil::PodeFechar() const {
    return LancamentosFecham(Currency::FromDouble(EdtValorTotal->Value()), Currency::FromDouble(EdtTotalDeb->Value()),
                             Currency::FromDouble(EdtTotalCred->Value()));
}

void TFrmLancContabil::BtnGravarClick() {
    // An amount it cannot read is refused naming its field; a standard posting no one registered too.
    if (!common::CamposValidos({EdtValor})) return;
    // The check reads the standard posting again and fills its history: a
    // history the clerk edited for the same posting is what gets saved.
    const std::string historico = EdtHistorico->Text(), debito = EdtContaDeb->Text(), credito = EdtContaCred->Text(),
                      nome = EdtNomeLan->Text();
    // A blank code skips the check, as there is no posting to verify. The accounts are then blank
    // too after a clear, and Grava refuses an entry without accounts.
    if (!campoLan_->Texto().empty() && !campoLan_->Verifica()) return;
    // The edited history returns only if the check left the same accounts and name. If "VENDA" was
    // changed to "VENDA 12" for the same posting, "VENDA 12" is saved; if the code now leads to
    // another posting, that posting's own history stays.
    if (EdtContaDeb->Text() == debito && EdtContaCred->Text() == credito && EdtNomeLan->Text() == nome)
        EdtHistorico->SetText(historico);
    LancamentoContabil l;
    // The entry takes the document's date given to Define, not the current day.
    l.data = data_;
    // A blank or unreadable account becomes 0, which Grava treats as no account on that side.
    auto conta = [](const common::TEdit& e) {
        int c = 0;
        return platform::sys::TryStrToInt(platform::util::Trim(e.Text()), c) ? c : 0;
    };
    l.contaDebito = conta(*EdtContaDeb);
    l.contaCredito = conta(*EdtContaCred);
    l.valor = Currency::FromDouble(EdtValor->Value());
    l.historico = HistoricoMaiusculo(EdtHistorico->Text());
    // Limpa is reached only when Grava does not throw, so after a refused entry the typed values
    // are still there to correct.
    form_ui::Tenta([&] {
        servico_.Grava(Tag(), codigo_, sequencia_, l);
        Limpa();
    });
    // Runs after a failure too, so the grid and the totals that decide closing reflect what is
    // stored.
    BuscaLan();
}

void TFrmLancContabil::BtnExcluirClick() {
    const int linha = DBGrid1->SelectedRow();
    // Guards the index: no selected row gives a negative number, and an empty list has no valid
    // position.
    if (linha < 0 || static_cast<std::size_t>(linha) >= linhas_.size()) return;
    if (ui::MessageBox("Confirma a Exclusão do Lançamento?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // The code is taken from linhas_ before BuscaLan rebuilds that list. The reload follows even
    // if the deletion failed.
    form_ui::Tenta([&] { servico_.Exclui(linhas_[static_cast<std::size_t>(linha)].codLan); });
    BuscaLan();
}

}  // namespace backoffice::finance
