/*
 * Holds two windows for receivable instalments: a lookup that searches and hands back a row, and
 * an entry form that creates, changes and deletes instalments. The lookup fills a
 * FiltroLancamentos, runs it into q_ and, depending on its Tag, either gives the chosen row to
 * aoEscolher or opens the cancelling window on it. The entry form ties its controls to column
 * names; RegistroLancReceber turns those values into a LancamentoReceber, passes it to
 * LancContasReceber and keeps the saved one for AposGravar. The form opens the lookup with Tag 0
 * and shows the choice through Mostra.
 */
#include "backoffice/finance/lanc_receber_form.h"
#include "backoffice/finance/comum_pagar_form.h"
#include "backoffice/finance/ganchos_receber.h"
#include "backoffice/finance/receber_form_util.h"
#include "backoffice/finance/parcela_receber_form.h"
#include "backoffice/finance/registros_form.h"

#include <common/table_register_service.h>

namespace backoffice::finance {

using namespace receber_ui;

// ================================================================= launch lookup

TFrmConsLancReceber::TFrmConsLancReceber(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), codEmp_(codEmp), codUsu_(codUsu),
      tr_(db, platform::db::Isolation::ReadOnlyCommitted), q_(db, tr_) {
    const auto data = [](common::TMaskEdit& e) { e.SetEditMask(kMascaraData); };
    std::vector<common::ColunaConsulta> colunas;
    // The first text of each pair names a field in the result of q_, the second is its heading; a
    // name the query does not return would leave its column without data.
    for (auto [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"COD_CTR", "CÓD."}, {"PARCELA_CTR", "PARC"}, {"SEQUENCIA_CTR", "SEQ."}, {"COD_EMP", "EMP"},
             {"DESCRICAO", "TIPO"}, {"DATA_CTR", "EMISSÃO"}, {"VENCTO_CTR", "VENCTO."}, {"DTPAGTO_CTR", "DATA PAGTO."},
             {"VALOR_CTR", "VLR. BRUTO"}, {"DEVOLUCAO_CTR", "DEVOL."}, {"NOME_CLI", "CLIENTE"},
             {"ACRESCIMO_CTR", "ACRÉSCIMO"}, {"DESCONTO_CTR", "DESCONTO"}, {"ACRESCIMO_RECEBIDO_CTR", "ACRÉS.REC."},
             {"DESCONTO_CONCEDIDO_CTR", "DESC.CONCEDIDO"}, {"VLRPAGO_CTR", "VALOR PAGO"},
             {"NUMDOCUMENTO_CTR", "DOCUMENTO"}, {"COD_VENDA", "VENDA"}, {"OBS_CTR", "OBSERVAÇÃO"},
             {"NOME_COB", "TIPO COBRANÇA"}})
        colunas.push_back({campo, titulo, 80});
    // The members listed here are dereferenced further down, by campoCli_ and the handlers, so the
    // layout has to be built first. EdtCodigo and EdtCodCli share the same place in GroupCodigo;
    // TrocaEscolha shows one and hides the other.
    MontaLayout(
        {.nome = "FrmConsLancReceber", .titulo = "Consulta de Lançamento do Contas a Receber", .largura = 900,
         .altura = 520, .posicao = ui::Position::ScreenCenter,
         .pecas = {PecaLista(RdgConsultar, "RdgConsultar", {8, 4, 600, 44},
                             {"DATA EMISSÃO", "DATA VENCIMENTO", "CÓDIGO", "CLIENTE", "NÚMERO DOCUMENTO"}, 5,
                             "Consultar por"),
                   Peca(GroupPeriodo, "GroupPeriodo", {8, 52, 240, 56}, "Período")
                       .Com({Peca(EdtDataIni, "EdtDataIni", {8, 22, 90}, {}, data), PecaRotulo("A", 104, 25, 14),
                             Peca(EdtDataFim, "EdtDataFim", {122, 22, 90}, {}, data)}),
                   Peca(GroupCodigo, "GroupCodigo", {256, 52, 460, 56})
                       .Com({Peca(EdtCodigo, "EdtCodigo", {8, 22, 160}), Peca(EdtCodCli, "EdtCodCli", {8, 22, 70}),
                             Peca(BtnConsCli, "BtnConsCli", {80, 22, 24, 22}, "..."),
                             Peca(EdtNomeCli, "EdtNomeCli", {108, 22, 340}, {},
                                  [](common::TEdit& e) { e.SetReadOnly(true); })}),
                   Peca(CheckEmp, "CheckEmp", {724, 60, 160, 20}, "Todas as Empresas"),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {724, 84, 90, 26}),
                   PecaGrade(DBGrid1, "DBGrid1", {8, 116, 884, 358}, q_, std::move(colunas)),
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {700, 484, 90, 26}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {798, 484, 90, 26})},
         .pesquisa = [this] { BtnOkClick(); },
         // A double click chooses only what "Localizar" would.
         .escolha = [this] {
             if (BtnLocalizar->Enabled()) BtnLocalizarClick();
         }});
    DBGrid1->ApplyColumns();
    auto d = DefinicaoClienteReceber(db, 5);
    d.focoAposConsulta = EdtDataIni;
    // Moving to BtnSair or back to the search choices skips the customer check, so a wrong code
    // does not stop the user from leaving or from searching another way.
    d.semVerificar = [this] { return BtnSair->Focused() || RdgConsultar->Focused(); };
    campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    form_ui::Cliques(this, {{RdgConsultar, &TFrmConsLancReceber::TrocaEscolha}});
    TeclasDeDialogo(*this, BtnOk, BtnSair);
    // Both dates are set here because TrocaEscolha fills them only for choices that use a period.
    // BtnLocalizar starts disabled and waits for a search that finds something.
    OnShow = [this](ui::Component&) {
        const std::string hoje = DataTexto(platform::sys::Date());
        EdtDataIni->SetText(hoje);
        EdtDataFim->SetText(hoje);
        BtnLocalizar->SetEnabled(false);
        TrocaEscolha();
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // The query is closed before the commit ends the transaction it reads in. The
        // InTransaction test covers a window closed without a search.
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

TFrmConsLancReceber::~TFrmConsLancReceber() {
    // campoCli_ refers to controls of this form and is dropped before them. Closing q_ here also
    // covers a window destroyed without OnClose having run.
    campoCli_.reset();
    q_.Close();
}

// Fits the inputs to the search choice: 0 emission, 1 due date, 2 code, 3 customer, 4 document
// number. Choice 3 enables both groups and swaps EdtCodigo for the customer fields; choice 4
// enables only GroupCodigo, where EdtCodigo takes the document number. With nothing chosen (-1)
// the period stays enabled and the code group is disabled.
void TFrmConsLancReceber::TrocaEscolha() {
    const int e = RdgConsultar->ItemIndex();
    const std::string hoje = DataTexto(platform::sys::Date());
    const bool periodo = e == 0 || e == 1 || e == 3, codigo = e >= 2, cliente = e == 3;
    GroupPeriodo->SetEnabled(periodo || e < 0);
    GroupPeriodo->SetCaption(e == 0 ? "Data de Emissão" : e == 1 ? "Data de Vencimento" : "Período");
    GroupCodigo->SetEnabled(codigo);
    GroupCodigo->SetCaption(cliente ? "Cliente" : codigo ? "Código" : "");
    EdtCodigo->SetVisible(!cliente);
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodCli, BtnConsCli, EdtNomeCli}) c->SetVisible(cliente);
    // EdtCodigo serves both choice 2 and choice 4, so it is emptied on the change; otherwise a
    // code typed for one would be searched as a document number in the other.
    if (e == 2 || e == 4 || e == 3) {
        EdtCodigo->Clear();
        EdtCodCli->Clear();
        EdtNomeCli->Clear();
    }
    // Choosing a search by period puts both dates back to today, dropping what was typed there
    // before.
    if (periodo) {
        EdtDataIni->SetText(hoje);
        EdtDataFim->SetText(hoje);
    }
}

// Copies every input into the filter, whatever the choice, and leaves it to f.escolha to say which
// of them count. That is why the text of EdtCodigo goes into both codigo and documento. A date
// that cannot be read goes as 0.
void TFrmConsLancReceber::BtnOkClick() {
    FiltroLancamentos f;
    f.escolha = RdgConsultar->ItemIndex();
    f.inicio = LeData(EdtDataIni->Text()).value_or(0);
    f.fim = LeData(EdtDataFim->Text()).value_or(0);
    f.codigo = EdtCodigo->Text();
    f.documento = EdtCodigo->Text();
    f.codCli = campoCli_->Inteiro();
    // Tag 1 asks for the cancelling search, so the caller must set the Tag before the window
    // searches.
    f.cancelamento = Tag() == 1;
    // With "Todas as Empresas" checked, codEmp keeps its initial value and the filter names no
    // company of this window; codUsu goes along in both cases.
    if (!CheckEmp->Checked()) f.codEmp = codEmp_;
    f.codUsu = codUsu_;
    try {
        // BuscaLancamentos answers with a message when it refuses the filter and with nothing when
        // the search ran. After a refusal the focus goes to EdtCodigo for choice 2 and to the end
        // date for the others; CanFocus matters for choice 4, where the period group is disabled.
        if (auto recusa = BuscaLancamentos(q_, f)) {
            Aviso(*recusa);
            ui::Control* c = f.escolha == 2 ? static_cast<ui::Control*>(EdtCodigo) : EdtDataFim;
            if (c->CanFocus()) c->SetFocus();
            return;
        }
    } catch (const std::exception& e) {
        return Erro(e.what());
    }
    // An empty result disables the button, and the double click with it, since that handler tests
    // the same state.
    BtnLocalizar->SetEnabled(!q_.IsEmpty());
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmConsLancReceber::BtnLocalizarClick() {
    // The chosen row goes back to the caller; nothing on an empty result.
    if (!q_.Active() || q_.IsEmpty()) return;
    // In cancelling mode the row is copied into its own window and this one stays open, without a
    // modal result. The values are copied first because aoTerminar runs the search again and
    // replaces the row q_ stands on.
    if (Tag() == 1) {
        TFrmCancelaRecebimento c(this, db_);
        c.EdtCod->SetText(q_.FieldByName("COD_CTR").AsString());
        c.EdtSeq->SetText(q_.FieldByName("SEQUENCIA_CTR").AsString());
        c.EdtEmissao->SetText(DataTexto(q_.FieldByName("DATA_CTR").AsDateTime()));
        c.EdtVencimento->SetText(DataTexto(q_.FieldByName("VENCTO_CTR").AsDateTime()));
        // An unpaid instalment has no payment date; the test leaves the input blank instead of
        // showing a zero date.
        if (!q_.FieldByName("DTPAGTO_CTR").IsNull()) c.EdtRecebimento->SetText(DataTexto(q_.FieldByName("DTPAGTO_CTR").AsDateTime()));
        c.EdtDocumento->SetText(q_.FieldByName("NUMDOCUMENTO_CTR").AsString());
        PoeValor(*c.EdtValorBruto, q_.FieldByName("VALOR_CTR").AsCurrency());
        PoeValor(*c.EdtValorRecebido, q_.FieldByName("VLRPAGO_CTR").AsCurrency());
        c.EdtCodCli->SetText(q_.FieldByName("COD_CLI").AsString());
        c.EdtNomeCli->SetText(q_.FieldByName("NOME_CLI").AsString());
        c.aoTerminar = [this] { BtnOkClick(); };
        c.ShowModal();
        return;
    }
    // A payment date marks the instalment as paid. It is refused and the lookup stays open for
    // another choice; the cancelling mode above has returned before this test.
    if (!q_.FieldByName("DTPAGTO_CTR").IsNull()) return Aviso("Esta parcela está paga, \nnão pode ser alterada ou excluida");
    // The row is read and handed over before the modal result is set, because closing the window
    // closes q_.
    if (aoEscolher) aoEscolher(LancamentoDe(q_));
    SetModalResult(ui::mrOk);
}

// ================================================================= hand entry

namespace {

// The hand instalments are kept by their service (its checks and its
// procedure in one transaction); the register's cycle asks it. The sequence
// comes as the only parent code.
class RegistroLancReceber : public common::RegistroServico {
public:
    RegistroLancReceber(platform::db::Database& db, int codEmp, int codCaixa)
        : RegistroServico(db, {"CONTAS_RECEBER", "COD_CTR", {}, kAcessoLancContasReceber, {}, {},
                               "Erro ao Gravar o Lançamento"}),
          servico(db, codEmp, codCaixa) {}

    // Builds the instalment from the form's values, found by the column names tied in the form's
    // constructor. A new record has no code yet and goes as 0, and so does a date that cannot be
    // read. If the service refuses, its message is returned and `gravado` keeps the previous save.
    common::Resultado Gravar(bool inserindo, const common::Valores& v, const std::vector<int>&,
                             std::optional<int> codigo) override {
        LancamentoReceber l;
        l.codigo = codigo.value_or(0);
        l.sequencia = Inteiro(v, "SEQUENCIA_CTR");
        l.emissao = LeData(Texto(v, "DATA_CTR")).value_or(0);
        l.vencto = LeData(Texto(v, "VENCTO_CTR")).value_or(0);
        l.parcela = Inteiro(v, "PARCELA_CTR");
        l.codCli = Inteiro(v, "COD_CLI");
        l.codCla = Inteiro(v, "CODIGO_CLASSIFICACAO");
        l.codCob = Inteiro(v, "COD_COB");
        l.documento = Texto(v, "NUMDOCUMENTO_CTR");
        l.obs = Texto(v, "OBS_CTR");
        l.valor = Currency::FromDouble(Numero(v, "VALOR_CTR"));
        l.devolucao = Currency::FromDouble(Numero(v, "DEVOLUCAO_CTR"));  // tied only where returns are kept
        const auto r = servico.Grava(l, inserindo);
        if (!r.ok) return Falha(r.mensagem);
        // Set only after the service accepted the save, since AposGravar takes the code, sequence
        // and amounts from here.
        gravado = l;
        return Gravado(l.codigo);
    }

    // The form's servico_ is a reference to this member, so it is valid only while the form keeps
    // this register object.
    LancContasReceber servico;
    LancamentoReceber gravado;  // the instalment of the last save

protected:
    // `pais` is what the form's Pais() returns, a single element with the sequence. Code 120 with
    // sequence 2 becomes Exclui(120, 2); an empty list would send 0.
    common::Resultado ExcluiNoServico(int codigo, const std::vector<int>& pais) override {
        const auto e = servico.Exclui(codigo, pais.empty() ? 0 : pais.front());
        return e.ok ? Gravado(codigo) : Falha(e.mensagem);
    }
};

}  // namespace

// The register object is created here and handed to the base class, which is why Logica() can be
// cast back to RegistroLancReceber. Passing another type to the base would break this cast and the
// one in AposGravar.
TFrmLancContasReceber::TFrmLancContasReceber(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa,
                                             int codUsu)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroLancReceber>(db, codEmp, codCaixa), "cod_ctr"),
      servico_(static_cast<RegistroLancReceber&>(Logica()).servico), codUsu_(codUsu) {
    SetName("FrmLancContasReceber");
    SetCaption("Lançamento de Contas a Receber");
    SetClientSize(640, 420);
    ui::Control* p = Panel1;
    // The code above its input, the caption as wide as its text.
    rotuloCodigo->SetBounds(10, 8, static_cast<int>(std::string("Código").size()) * 7 + 8, 16);
    cod_ctr->SetBounds(10, 24, 70, 22);
    EdtSequencia = Cria<common::TEdit>(this, p, "EdtSequencia", 84, 24, 30);
    EdtSequencia->SetReadOnly(true);
    EdtEmissao = DataRotulada(this, p, "Data Emissão", 0, "EdtEmissao", 124, 8);
    EdtParcela = Rotulado<common::TEdit>(this, p, "Parcela", 0, "EdtParcela", 224, 8, 50);
    common::SoDigitos(*EdtParcela);

    // Builds one line made of a code input, its "..." button and a read-only name, 16 pixels below
    // their captions. The tuple comes back as input, name, button, and the bindings below depend
    // on that order.
    auto par = [&](const char* rotulo, const char* rotuloNome, const char* nome, const char* nomeDesc, int y) {
        CriaRotulo(this, p, rotulo, 10, y);
        auto* c = Cria<common::TEdit>(this, p, nome, 10, y + 16, 70);
        auto* b = Cria<ui::SpeedButton>(this, p, std::string("Btn") + nome, 82, y + 16, 24, 22);
        b->SetCaption("...");
        CriaRotulo(this, p, rotuloNome, 110, y);
        auto* n = Cria<common::TEdit>(this, p, nomeDesc, 110, y + 16, 360);
        n->SetReadOnly(true);
        n->SetCharCase(ui::CharCase::UpperCase);
        return std::make_tuple(c, n, b);
    };
    auto [cli, nomeCli, btnCli] = par("Cod.Cliente", "Descrição do Cliente", "EdtCodCli", "EdtNomeCli", 52);
    EdtCodCli = cli;
    EdtNomeCli = nomeCli;
    EdtNomeCli->SetMaxLength(50);
    CriaRotulo(this, p, "Convênio:", 480, 68);
    LblConvenio = Cria<ui::Label>(this, p, "LblConvenio", 540, 68, 100, 16);
    LblConvenio->SetCaption("");
    auto [cla, nomeCla, btnCla] =
        par("Cod.Classif.", "Descrição da Classificação", "EdtCodClassif", "EdtNomeClassif", 96);
    EdtCodClassif = cla;
    EdtNomeClassif = nomeCla;
    auto [cob, nomeCob, btnCob] = par("Cod.Cobrança", "Descrição do Tipo de Cobrança", "EdtCodCob", "EdtNomeCob", 140);
    EdtCodCob = cob;
    EdtNomeCob = nomeCob;
    EdtDocumento = Rotulado<common::TEdit>(this, p, "Núm. Documento", 0, "EdtDocumento", 10, 184, 160);
    EdtDocumento->SetCharCase(ui::CharCase::UpperCase);
    EdtDocumento->SetMaxLength(20);
    EdtValor = MoedaRotulada(this, p, "Valor", 0, "EdtValor", 180, 184);
    EdtDevolucao = MoedaRotulada(this, p, "Devolução", 0, "EdtDevolucao", 300, 184);
    EdtVenc = DataRotulada(this, p, "Vencimento", 0, "EdtVenc", 420, 184);
    EdtObs = Rotulado<common::TEdit>(this, p, "Observação", 0, "EdtObs", 10, 228, 500);
    EdtObs->SetCharCase(ui::CharCase::UpperCase);
    EdtObs->SetMaxLength(60);
    EdtTotal = MoedaRotulada(this, p, "Total", 0, "EdtTotal", 10, 272);
    EdtTotal->SetReadOnly(true);
    EdtTotalReceber = MoedaRotulada(this, p, "Total a Receber", 0, "EdtTotalReceber", 130, 272);
    EdtTotalReceber->SetReadOnly(true);

    // Shared by the three code fields: while NaBarra() holds, a half-filled or wrong code is not
    // checked, so the toolbar can still be used.
    auto semVerificar = [this] { return NaBarra(); };
    platform::db::Database& base = db;
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
            // Cleared before the search, so a code that is not found does not keep the open total
            // of the customer shown before.
            totalAberto_ = Currency();
            const int cod = platform::sys::StrToInt(codigo);
            auto c = servico_.Cliente(cod);
            if (!c) return std::nullopt;
            LblConvenio->SetCaption(c->convenio);
            // A failure to read the open total does not reject the customer. The total counts as
            // zero and "Total a Receber" then shows just this instalment.
            try {
                totalAberto_ = servico_.TotalAberto(cod);
            } catch (const std::exception&) {
                totalAberto_ = Currency();
            }
            return common::CodigoAchado{codigo, c->nome, {}};
        };
        d.mensagem = "Cliente não Cadastrado";
        d.mensagemErro = "Erro ao buscar o cliente";
        d.consulta = "FrmConsCli";
        d.tag = 4;
        // The customer windows are reached through hooks. Without one the lookup gets a null form
        // here, and abreCadastro below does nothing.
        d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
        d.verificaAposConsulta = true;
        d.abreCadastro = [] {
            if (Ganchos().novoCliente) Ganchos().novoCliente();
        };
        d.semVerificar = semVerificar;
        // Runs once the customer is found, when the search above has already set totalAberto_, so
        // the totals use the new customer's amount.
        d.aoAchar = [this](const common::CodigoAchado&) { Recalcula(); };
        d.aoLimpar = [this] { LblConvenio->SetCaption(""); };
        campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), btnCli);
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(base, "CLASSIFICACAO_CONTAS_RECEBER", "CODIGO", "DESCRICAO");
        d.mensagem = "Classificação não Cadastrada";
        d.semVerificar = semVerificar;
        d.consulta = "FrmConsClassifContasReceber";
        d.tag = 1;
        d.criaConsulta = [this, &db] { return CriaTFrmConsClassifContasReceber(this, db); };
        d.abreCadastro = [this, &db] { receber_ui::AbreCadastroModal<TFrmCadClassifContasReceber>(this, db); };
        campoCla_ = std::make_unique<common::CampoCodigo>(*EdtCodClassif, *EdtNomeClassif, std::move(d), btnCla);
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(base, "TIPO_COBRANCA", "COD_COB", "NOME_COB");
        d.mensagem = "Tipo de Cobrança não Cadastrado";
        d.semVerificar = semVerificar;
        d.consulta = "FrmConsTipoCobranca";
        d.tag = 2;
        d.criaConsulta = [this, &db] { return CriaTFrmConsTipoCobranca(this, db); };
        d.abreCadastro = [this, &db] { receber_ui::AbreCadastroModal<TFrmCadTipoCobranca>(this, db); };
        d.focoAposConsulta = EdtDocumento;
        campoCob_ = std::make_unique<common::CampoCodigo>(*EdtCodCob, *EdtNomeCob, std::move(d), btnCob);
    }
    EdtEmissao->OnExit = [this](ui::Component&) {
        if (!NaBarra()) EmissaoExit();
    };
    EdtVenc->OnExit = [this](ui::Component&) {
        // A due date that cannot be read brings the focus back after the message, unless the user
        // is going to the toolbar.
        if (NaBarra() || LeData(EdtVenc->Text())) return;
        Aviso("Data Inválida");
        if (EdtVenc->CanFocus()) EdtVenc->SetFocus();
    };
    EdtValor->OnExit = [this](ui::Component&) {
        if (NaBarra()) return;
        // A zero amount sends the focus back without a message and leaves the totals as they were;
        // the NaBarra() test above is the way out of the field.
        if (receber_ui::Valor(*EdtValor) == Currency()) {
            if (EdtValor->CanFocus()) EdtValor->SetFocus();
            return;
        }
        Recalcula();
    };
    EdtDevolucao->OnExit = [this](ui::Component&) { Recalcula(); };
    // Read once, when the form is built. It decides whether DEVOLUCAO_CTR is tied below and
    // whether Padroes and Botoes enable its input, so the three always agree within one window.
    devolucao_ = servico_.DevolucaoHabilitada();
    // These names are the keys that Gravar reads, so a column changed here must change there too.
    // EdtTotal and EdtTotalReceber are left out because they are calculated and not saved.
    for (auto [coluna, controle] : std::initializer_list<std::pair<const char*, ui::Control*>>{
             {"SEQUENCIA_CTR", EdtSequencia}, {"DATA_CTR", EdtEmissao}, {"PARCELA_CTR", EdtParcela},
             {"COD_CLI", EdtCodCli}, {"CODIGO_CLASSIFICACAO", EdtCodClassif}, {"COD_COB", EdtCodCob},
             {"NUMDOCUMENTO_CTR", EdtDocumento}, {"VALOR_CTR", EdtValor}, {"VENCTO_CTR", EdtVenc}, {"OBS_CTR", EdtObs}})
        Liga(coluna, controle);
    if (devolucao_) Liga("DEVOLUCAO_CTR", EdtDevolucao);
    perguntaExclusao_ = "Confirma a Exclusão do Lançamento?";
    focoNovo_ = EdtEmissao;
    Criado();
}

TFrmLancContasReceber::~TFrmLancContasReceber() {
    // The three field objects refer to inputs of this form and hold callbacks into it, so they are
    // dropped before the controls are destroyed.
    campoCli_.reset();
    campoCla_.reset();
    campoCob_.reset();
}

namespace {
// The emission date last entered, for the whole run of the program.
TDateTime& UltimaEmissao() {
    // Starts at 0, meaning that no date has been entered yet. It is returned by reference:
    // EmissaoExit writes through it and Padroes reads it, also in a form opened later.
    static TDateTime d = 0;
    return d;
}
}  // namespace

void TFrmLancContasReceber::FormShow() {
    // abrindo_ is true only while the base class shows the form, so that Padroes can tell the
    // opening from a new entry made afterwards.
    abrindo_ = true;
    TFrmCadastroTabela::FormShow();
    abrindo_ = false;
}

// Fills in the starting values of an instalment: parcel 1, sequence 1 and no open total. The
// emission is the last one entered, which spares retyping it in a run of entries with the same
// date.
void TFrmLancContasReceber::Padroes() {
    EdtParcela->SetText("1");
    EdtSequencia->SetText("1");
    LblConvenio->SetCaption("");
    if (UltimaEmissao() != 0) EdtEmissao->SetText(DataTexto(UltimaEmissao()));
    EdtDevolucao->SetEnabled(devolucao_);
    totalAberto_ = Currency();
    if (EdtEmissao->CanFocus()) EdtEmissao->SetFocus();
    // On opening, today's date replaces the remembered emission and is also the due date.
    // Afterwards the due date is not touched here; EmissaoExit works it out from the emission.
    if (!abrindo_) return;
    const std::string hoje = DataTexto(platform::sys::Date());
    EdtEmissao->SetText(hoje);
    EdtVenc->SetText(hoje);
}

void TFrmLancContasReceber::Botoes(char acao) {
    // The base class sets the state of the inputs first; the lines below then lock the calculated
    // totals, the code and the sequence again, so they have to come after it.
    TFrmCadastroTabela::Botoes(acao);
    for (auto* c : {EdtTotal, EdtTotalReceber}) c->SetReadOnly(true);
    cod_ctr->SetReadOnly(true);
    EdtSequencia->SetReadOnly(true);
    // After 'N' or 'A' the returns input is open only where returns are kept, whatever the base
    // class did with it.
    if (acao == 'N' || acao == 'A') EdtDevolucao->SetEnabled(devolucao_);
    if (acao == 'C' || acao == 'E') LblConvenio->SetCaption("");
}

// Checks the emission and remembers it for the next entries. A date that cannot be read returns
// false with the focus back in the field, leaving the remembered date and the due date as they
// were.
bool TFrmLancContasReceber::EmissaoExit() {
    const auto d = LeData(EdtEmissao->Text());
    if (!d) {
        Aviso("Data Inválida");
        if (EdtEmissao->CanFocus()) EdtEmissao->SetFocus();
        return false;
    }
    UltimaEmissao() = *d;
    // Only a new instalment gets its due date moved, to 30 days after the emission: one issued on
    // the 1st of a 31-day month falls due on the 31st. In an existing one the agreed date stays.
    if (inserindo) EdtVenc->SetText(DataTexto(platform::sys::IncDay(*d, 30)));
    return true;
}

// The total is the amount less the returns, and the total to receive adds what the customer
// already owes. An amount of 500 with 50 returned gives 450; with 1,200 open, 1,650 to receive.
void TFrmLancContasReceber::Recalcula() {
    const Currency liquido = receber_ui::Valor(*EdtValor) - receber_ui::Valor(*EdtDevolucao);
    PoeValor(*EdtTotal, liquido);
    PoeValor(*EdtTotalReceber, liquido + totalAberto_);
}

// Passes the sequence as the parent code that ExcluiNoServico reads. Text that is not a number
// gives 0, so the list always has one element.
std::vector<int> TFrmLancContasReceber::Pais() const {
    int n = 0;
    return {platform::sys::TryStrToInt(Trim(EdtSequencia->Text()), n) ? n : 0};
}

void TFrmLancContasReceber::AposGravar(bool gravou) {
    if (!gravou) return;
    // The instalment now exists, so leaving the emission field no longer moves the due date.
    inserindo = false;
    const auto& l = static_cast<RegistroLancReceber&>(Logica()).gravado;
    // The accounting entry is made only when the hook is set and the service asks for it. It takes
    // the saved record, not the inputs, and posts the net amount: 500 less 50 returned goes as
    // 450.
    if (Ganchos().lancamentoContabil && servico_.LancamentoContabil())
        Ganchos().lancamentoContabil(l.codigo, l.sequencia, l.emissao, l.valor - l.devolucao);
}

void TFrmLancContasReceber::BtnConsultarClick() {
    TFrmConsLancReceber c(this, servico_.Banco(), servico_.Empresa(), codUsu_);
    c.SetTag(0);
    c.SetCaption("Consulta de Lançamento do Contas a Receber");
    c.BtnLocalizar->SetCaption("&Localizar");
    // Called while the lookup is still open, so the form behind it is already filled in when
    // ShowModal returns.
    c.aoEscolher = [this](const LancamentoReceber& l) { Mostra(l); };
    c.ShowModal();
}

// Shows an instalment chosen in the lookup. The three codes go through their field objects, which
// look after the names beside them, and not straight into the inputs.
void TFrmLancContasReceber::Mostra(const LancamentoReceber& l) {
    cod_ctr->SetText(std::to_string(l.codigo));
    EdtSequencia->SetText(std::to_string(l.sequencia));
    EdtEmissao->SetText(DataTexto(l.emissao));
    EdtVenc->SetText(DataTexto(l.vencto));
    EdtParcela->SetText(std::to_string(l.parcela));
    campoCli_->Mostra(std::to_string(l.codCli));
    campoCla_->Mostra(std::to_string(l.codCla));
    campoCob_->Mostra(std::to_string(l.codCob));
    EdtDocumento->SetText(l.documento);
    EdtObs->SetText(l.obs);
    PoeValor(*EdtValor, l.valor);
    PoeValor(*EdtDevolucao, l.devolucao);
    // The net total is worked out from the record itself, so it does not depend on a field's exit
    // handler having run.
    PoeValor(*EdtTotal, l.valor - l.devolucao);
    SetTag(1);
    // Comes last, when the fields are filled: Botoes('G') sets the buttons for a stored record
    // and, unlike 'C' and 'E', does not clear the customer's LblConvenio.
    Botoes('G');
}

}  // namespace backoffice::finance
