/*
 * Builds the manifest screen, binds each input to a column name and drives the register, the
 * sending and the printing. Showing the form loads company and parameters, configures the
 * component and opens the list. Insert, edit and delete pass through the register base to
 * RegistroMDFe, which keeps the row being edited, while sending and printing read the row again by
 * the grid's CODIGO. The grid reads in a transaction of its own, so the list has to be reopened to
 * show what the services have written.
 */
#include "backoffice/mdfe/frm_mdfe.h"

#include <backoffice/base/cliques.h>
#include <fiscal/dfe/simuladorestacao.h>
#include <fiscal/mdfe/webservicesmdfe.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <utility>
#include <vector>

namespace backoffice::mdfe {

namespace {

namespace md = fiscal::mdfe;

// The items of the state lists and the value pairs given to Liga both come from this array, so
// shown and stored values agree. Rows hold the two letters, not a position, so its order can
// change without touching stored rows.
const char* const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MT", "MS", "MG",
                            "PA", "PB", "PR", "PE", "PI", "RR", "RO", "RJ", "RN", "RS", "SC", "SP", "SE", "TO"};

ui::Label* RotuloDe(ui::Component* dono, ui::Control* pai, const std::string& texto, int x, int y) {
    auto* l = new ui::Label(dono);
    l->SetParent(pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, 160, 16);
    return l;
}

ui::Edit* Campo(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& rotulo, int x, int y,
                int w, int max = 0) {
    RotuloDe(dono, pai, rotulo, x, y);
    auto* e = new ui::Edit(dono);
    e->SetName(nome);
    e->SetParent(pai);
    e->SetBounds(x, y + 16, w, 21);
    if (max) e->SetMaxLength(max);
    return e;
}

// For a list bound without value pairs the position is what the row stores, so the order of itens
// is part of the data: an item inserted in the middle changes the meaning of existing rows.
ui::ComboBox* ListaDe(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& rotulo, int x, int y,
                      int w, std::initializer_list<const char*> itens) {
    RotuloDe(dono, pai, rotulo, x, y);
    auto* c = new ui::ComboBox(dono);
    c->SetName(nome);
    c->SetParent(pai);
    c->SetStyle(ui::ComboStyle::DropDownList);
    c->SetBounds(x, y + 16, w, 21);
    for (const char* i : itens) c->Items().Add(i);
    return c;
}

ui::ComboBox* ListaUF(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& rotulo, int x, int y) {
    ui::ComboBox* c = ListaDe(dono, pai, nome, rotulo, x, y, 60, {});
    for (const char* uf : kUFs) c->Items().Add(uf);
    return c;
}

ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& texto, int x, int y,
                  int w = 110) {
    auto* b = new ui::Button(dono);
    b->SetName(nome);
    b->SetParent(pai);
    b->SetCaption(texto);
    b->SetBounds(x, y, w, 28);
    return b;
}

ui::GroupBox* Grupo(ui::Component* dono, ui::Control* pai, const std::string& titulo, int x, int y, int w, int h) {
    auto* g = new ui::GroupBox(dono);
    g->SetParent(pai);
    g->SetCaption(titulo);
    g->SetBounds(x, y, w, h);
    return g;
}

}  // namespace

// Logica() returns the RegistroMDFe handed to the base here, which makes the downcast valid.
// Members are built in the order of their declaration, not of this list: TRMDfe precedes QMDFe,
// which is built on it, and registro_ precedes manifestos_, which is read from it.
TfrmMDFe::TfrmMDFe(ui::Component* owner, platform::db::Database& db, int codEmp, std::string pastaSistema)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroMDFe>(db, codEmp), "edCodigo", false,
                         common::Disposicao{.barraPropria = true}),
      TRMDfe(db),
      QMDFe(db, TRMDfe),
      registro_(static_cast<RegistroMDFe&>(Logica())),
      manifestos_(registro_.Manifestos()),
      pastaSistema_(std::move(pastaSistema)) {
    SetName("frmMDFe");
    SetCaption("Manifesto de Transporte");
    SetClientSize(900, 520);
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);

    auto* barra = new ui::Panel(this);
    barra->SetAlign(ui::Align::Top);
    barra->SetHeight(40);
    btnIncluir = Botao(this, barra, "btnIncluir", "F2 | Incluir", 8, 6);
    bexcluir = Botao(this, barra, "bexcluir", "Del | Excluir", 124, 6);
    btncancelar = Botao(this, barra, "btncancelar", "ESC | Cancelar", 240, 6);
    balterar = Botao(this, barra, "balterar", "F3 | Alterar", 356, 6);
    bgravar = Botao(this, barra, "bgravar", "F2 | Gravar", 472, 6);

    Paginas = new ui::PageControl(this);
    Paginas->SetAlign(ui::Align::Client);
    PagConsulta = new ui::TabSheet(*Paginas);
    PagConsulta->SetCaption("Consulta");
    PagManutencao = new ui::TabSheet(*Paginas);
    PagManutencao->SetCaption("Manutenção");

    auto* rodape = new ui::Panel(this);
    rodape->SetParent(PagConsulta);
    rodape->SetAlign(ui::Align::Bottom);
    rodape->SetHeight(40);
    AdvGlowButton1 = Botao(this, rodape, "AdvGlowButton1", "Consulta Serviço", 8, 6, 130);
    bt_nfe_validar = Botao(this, rodape, "bt_nfe_validar", "Validar/Enviar", 146, 6, 130);
    btnImprimir = Botao(this, rodape, "btnImprimir", "Imprimir", 284, 6, 130);
    btnsair = Botao(this, rodape, "btnsair", "ESC | Sair", 422, 6, 130);

    dsMDFe = new ui::DataSource(this);
    dsMDFe->SetDataSet(&QMDFe);
    Grade = new ui::DBGrid(this);
    Grade->SetName("Grade");
    Grade->SetParent(PagConsulta);
    Grade->SetAlign(ui::Align::Client);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    };
    // The field names must match the SELECT in AbreLista, where STATUS_CALC is the alias of the
    // CASE.
    for (const Coluna& c : std::initializer_list<Coluna>{
             {"STATUS_CALC", "Status", 75}, {"CODIGO", "Cód.", 45}, {"SERIE", "Série", 40}, {"NUMERO", "Número", 55},
             {"DH_EMI", "Dt. Emis.", 85}, {"UF_INI", "UF Ini.", 50}, {"UF_FIM", "UF Final.", 62},
             {"VEIC_PLACA", "Placa", 70}, {"COND_NOME", "Condutor", 110}, {"CARGA_XMUN", "Mun. Carga", 100},
             {"DESCARGA_XMUN", "Mun. Descarga", 100}, {"DESCARGA_CHAVE", "Chave Nota", 150}})
        Grade->AddColumn(c.campo, c.titulo, c.largura);
    Grade->AddColumn("CARGA_VALOR", "Valor da Carga", 90).displayFormat = "#,##0.00";
    Grade->SetDataSource(dsMDFe);

    Abas = new ui::PageControl(this);
    Abas->SetParent(PagManutencao);
    Abas->SetAlign(ui::Align::Client);
    for (auto [aba, titulo] : {std::pair{&AbaGerais, "Dados Gerais"}, std::pair{&AbaVeiculo, "Veiculo/Condutor"},
                               std::pair{&AbaCarga, "Informações da Carga"}}) {
        *aba = new ui::TabSheet(*Abas);
        (*aba)->SetCaption(titulo);
    }

    cbTpEmi = ListaDe(this, AbaGerais, "cbTpEmi", "Tipo Emitente", 8, 8, 200, {"Transportadora", "Transporte Carga  Própria"});
    rotuloCodigo->SetParent(AbaGerais);
    rotuloCodigo->SetBounds(216, 8, 160, 16);
    codigo->SetParent(AbaGerais);
    codigo->SetBounds(216, 24, 70, 21);
    codigo->SetAlignment(ui::Alignment::LeftJustify);
    edCodigo = codigo;
    edDhEmi = Campo(this, AbaGerais, "edDhEmi", "Dt. Emissão", 294, 8, 90, 10);
    edDhSaida = Campo(this, AbaGerais, "edDhSaida", "Dt. Saída", 392, 8, 90);
    edSerie = Campo(this, AbaGerais, "edSerie", "Série", 490, 8, 50);
    edNumero = Campo(this, AbaGerais, "edNumero", "Número", 548, 8, 80);
    // The program assigns these values: series and number on the first save, the departure day on
    // the first send. AplicaTextos does not read them back, so text typed here would be lost.
    for (ui::Edit* e : {edDhSaida, edSerie, edNumero}) e->SetReadOnly(true);
    ui::GroupBox* ini = Grupo(this, AbaGerais, " Inicio do Transporte ", 8, 56, 420, 64);
    cbUfIni = ListaUF(this, ini, "cbUfIni", "UF", 8, 14);
    edCargaCMun = Campo(this, ini, "edCargaCMun", "Cód. IBGE", 76, 14, 80, 7);
    edCargaXMun = Campo(this, ini, "edCargaXMun", "Cidade", 164, 14, 240, 100);
    ui::GroupBox* fim = Grupo(this, AbaGerais, " Fim do Transporte ", 8, 126, 700, 64);
    cbUfFim = ListaUF(this, fim, "cbUfFim", "UF", 8, 14);
    edDescargaCMun = Campo(this, fim, "edDescargaCMun", "Cód. IBGE", 76, 14, 80, 7);
    edDescargaXMun = Campo(this, fim, "edDescargaXMun", "Cidade", 164, 14, 200, 100);
    edChave = Campo(this, fim, "edChave", "Chave da Nota", 372, 14, 320, 50);

    ui::GroupBox* veic = Grupo(this, AbaVeiculo, " Veiculo ", 8, 8, 700, 110);
    edPlaca = Campo(this, veic, "edPlaca", "Placa", 8, 14, 90, 10);
    edPlaca->SetCharCase(ui::CharCase::UpperCase);
    edRenavam = Campo(this, veic, "edRenavam", "Renavam", 106, 14, 120, 30);
    edTara = Campo(this, veic, "edTara", "Tara (kg)", 234, 14, 80);
    edCapKg = Campo(this, veic, "edCapKg", "Cap. (kg)", 322, 14, 80);
    edCapM3 = Campo(this, veic, "edCapM3", "Cap. (m3)", 410, 14, 80);
    cbVeicUf = ListaUF(this, veic, "cbVeicUf", "UF", 498, 14);
    // Positions index kRodado in PreencheMDFe, and those of the next list kCarroceria: Truck is 0,
    // Outros is 5. Change a list and its array together.
    cbVeicTipo = ListaDe(this, veic, "cbVeicTipo", "Tipo", 8, 60, 160,
                         {"Truck", "Toco", "Cavalo Mecânico", "VAN", "Utilitário", "Outros"});
    cbVeicCar = ListaDe(this, veic, "cbVeicCar", "Carroceria", 176, 60, 160,
                        {"Não Aplicável", "Aberta", "Fechada", "Graneleira", "Porta Container", "Sider"});
    ui::GroupBox* cond = Grupo(this, AbaVeiculo, " Condutor ", 8, 124, 700, 64);
    edCondCpf = Campo(this, cond, "edCondCpf", "CPF", 8, 14, 120, 20);
    edCondNome = Campo(this, cond, "edCondNome", "Nome", 136, 14, 400, 100);

    // PreencheMDFe casts the position straight to the unit type, so the order must follow that
    // type. Any item can be saved, but a unit other than KG or TONELADA stops the send with an
    // exception.
    cbUnid = ListaDe(this, AbaCarga, "cbUnid", "Unidade", 8, 8, 120, {"M3", "KG", "TONELADA", "UNIDADE", "LITROS"});
    edQuant = Campo(this, AbaCarga, "edQuant", "Quantidade", 136, 8, 100);
    edValor = Campo(this, AbaCarga, "edValor", "Valor", 244, 8, 120);
    RotuloDe(this, AbaCarga, "Informações Adicionais", 8, 56);
    memoInfo = new ui::Memo(this);
    memoInfo->SetName("memoInfo");
    memoInfo->SetParent(AbaCarga);
    memoInfo->SetBounds(8, 72, 700, 160);

    // The inputs by column; the lists of an index store their position.
    std::vector<std::pair<std::string, std::string>> ufs;
    for (const char* uf : kUFs) ufs.emplace_back(uf, uf);
    // The names are the keys TextosDe writes and AplicaTextos looks up. A missing key counts as
    // empty text there, so a misspelt name would blank its column on save instead of raising an
    // error.
    for (auto [coluna, controle] : std::initializer_list<std::pair<const char*, ui::Control*>>{
             {"TP_EMI", cbTpEmi}, {"DH_EMI", edDhEmi}, {"DH_SAIDA", edDhSaida}, {"SERIE", edSerie},
             {"NUMERO", edNumero}, {"CARGA_CMUN", edCargaCMun}, {"CARGA_XMUN", edCargaXMun},
             {"DESCARGA_CMUN", edDescargaCMun}, {"DESCARGA_XMUN", edDescargaXMun}, {"DESCARGA_CHAVE", edChave},
             {"VEIC_PLACA", edPlaca}, {"VEIC_RENAVAM", edRenavam}, {"VEIC_TARA", edTara}, {"VEIC_CAPKG", edCapKg},
             {"VEIC_CAPM3", edCapM3}, {"VEIC_TIPO", cbVeicTipo}, {"VEIC_CAR", cbVeicCar}, {"COND_CPF", edCondCpf},
             {"COND_NOME", edCondNome}, {"CARGA_UNID", cbUnid}, {"CARGA_QUANT", edQuant}, {"CARGA_VALOR", edValor},
             {"INFO_ADD", memoInfo}})
        Liga(coluna, controle);
    for (auto [coluna, lista] : {std::pair{"UF_INI", cbUfIni}, std::pair{"UF_FIM", cbUfFim}, std::pair{"VEIC_UF", cbVeicUf}})
        Liga(coluna, lista, ufs);

    LigaCliques(this, {{btnIncluir, &TfrmMDFe::btnIncluirClick}, {balterar, &TfrmMDFe::balterarClick},
                       {bexcluir, &TfrmMDFe::bexcluirClick}, {bgravar, &TfrmMDFe::bgravarClick},
                       {btncancelar, &TfrmMDFe::Close}, {btnsair, &TfrmMDFe::Close},
                       {bt_nfe_validar, &TfrmMDFe::GerarEnviarMDFe}, {btnImprimir, &TfrmMDFe::btnImprimirClick},
                       {AdvGlowButton1, &TfrmMDFe::ConsultaServico}});
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();  // pending edits are discarded
        }
    };
    // Ends the read transaction behind the list. The destructor repeats this for a form destroyed
    // without being closed, and the InTransaction test lets both run.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        QMDFe.Close();
        if (TRMDfe.InTransaction()) TRMDfe.Commit();
    };

    MDFeMy.SetDAMDFE(&DaMDFe);
    MDFeMy.OnStatusChange = [this] { MDFeMyStatusChange(); };
    MDFeMy.MostrarMensagem = [](const std::string& texto) { ui::ShowMessage(texto); };
    DaMDFe.MostraPreview = true;
    Criado();
    EstadoEdicao(false);
}

// Members are destroyed in reverse order of declaration, so DaMDFe goes before MDFeMy. Detaching
// it first keeps the component from holding a pointer to a destroyed report.
TfrmMDFe::~TfrmMDFe() {
    QMDFe.Close();
    if (TRMDfe.InTransaction()) TRMDfe.Commit();
    MDFeMy.SetDAMDFE(nullptr);
}

// Runs each time the form is shown, so changed parameters take effect then. The order matters: the
// component needs company, parameters and folders, the simulator works on the configured
// component, and the list is filtered by empresa_.COD_EMP. A missing company throws on the first
// line and nothing after it runs.
void TfrmMDFe::IniciaConfiguracoes() {
    empresa_ = manifestos_.Empresa();
    parametros_ = manifestos_.Parametros();
    // With no folder set, a pastaSistema of "/opt/loja" gives "/opt/loja/MDFe", under which
    // CriaPastas makes "Transmitidas/" and its siblings.
    pastas_ = CriaPastas(parametros_.MDFE_PASTA.empty() ? platform::sys::IncludeTrailingPathDelimiter(pastaSistema_) + "MDFe"
                                                      : platform::sys::MapWindowsPath(parametros_.MDFE_PASTA));
    const std::string sistema = platform::sys::IncludeTrailingPathDelimiter(pastaSistema_);
    ConfiguraComponente(MDFeMy, empresa_, parametros_, pastas_, sistema + "Schemas/MDFe/", sistema + "Certificados/");
    fiscal::dfe::UsarSimuladorEstacao(MDFeMy, pastaSistema_);  // the demo station's simulator, in homologation
    // One DAMDFE template; MDFE_IMP other than 0 prints it lying down.
    DaMDFe.FastFile = "DAMDFE.rpt";
    DaMDFe.Paisagem = parametros_.MDFE_IMP != 0;
    DaMDFe.setPathPDF(pastas_.PDFs);
    DaMDFe.Logo.clear();
    AbreLista();
    EstadoEdicao(false);
}

// Commits and starts anew before querying, so the list can see rows the services committed in
// their own transactions since it was last opened. A receipt, when given, puts the cursor back on
// its row.
void TfrmMDFe::AbreLista(const std::string& reciboSelecionado) {
    QMDFe.Close();
    if (TRMDfe.InTransaction()) TRMDfe.Commit();
    TRMDfe.StartTransaction();
    // The labels repeat StatusCalc, so change both together. They are for display and decide no
    // lock: 204 shows as REJEITADO here, while Guardado does not count it among the refusals.
    QMDFe.SetSQL(
        "SELECT CASE WHEN RET_STATUS = 0 THEN 'EDITANDO' WHEN RET_STATUS = 1 THEN 'ENVIADO' WHEN RET_STATUS = 2 THEN "
        "'CONCLUIDO' WHEN RET_STATUS = 100 THEN 'AUTORIZADO' WHEN RET_STATUS IN (103, 104, 105) THEN 'ENVIADO' "
        "WHEN RET_STATUS >= 200 THEN 'REJEITADO' ELSE '' END "
        "AS STATUS_CALC, CODIGO, SERIE, NUMERO, DH_EMI, UF_INI, UF_FIM, VEIC_PLACA, COND_NOME, CARGA_XMUN, "
        "DESCARGA_XMUN, DESCARGA_CHAVE, CARGA_VALOR, RET_STATUS, RET_RECIBO FROM MDFE_NEW WHERE COD_EMP = :COD_EMP "
        "ORDER BY CODIGO");
    QMDFe.ParamByName("COD_EMP").SetAsInteger(empresa_.COD_EMP);
    QMDFe.Open();
    if (!reciboSelecionado.empty()) QMDFe.Locate("RET_RECIBO", platform::db::Value(reciboSelecionado));
}

// Bof and Eof both true mean an empty result, with no row for FieldByName to read. Callers take 0
// as no selection and return without a message.
int TfrmMDFe::CodigoAtual() {
    if (!QMDFe.Active() || (QMDFe.Eof() && QMDFe.Bof())) return 0;
    return QMDFe.FieldByName("CODIGO").AsInteger();
}

void TfrmMDFe::EstadoEdicao(bool editando) {
    editando_ = editando;
    codigo->SetColor(ui::clWindow);  // plain, as the page's other read-only fields
    btnIncluir->SetEnabled(!editando);
    bexcluir->SetEnabled(!editando);
    balterar->SetEnabled(!editando);
    bgravar->SetEnabled(editando);
    btncancelar->SetEnabled(editando);
}

// Nova keeps the draft inside registro_ and returns its texts for the controls; the database is
// not written until the save.
void TfrmMDFe::Padroes() { Preenche(registro_.Nova(empresa_)); }

void TfrmMDFe::btnIncluirClick() {
    BtnNovoClick();
    if (editando_) Paginas->SetActivePage(PagManutencao);
}

void TfrmMDFe::balterarClick() {
    const int codigo = CodigoAtual();
    if (!codigo) return;
    // Reads the row from the database, so the check below sees its present state even if another
    // station sent it after the grid was opened. The row also stays in registro_, where Gravar
    // lays the typed values over it.
    const auto v = registro_.Ler(codigo);
    if (registro_.Linha().Guardado()) {
        ui::ShowMessage("MDFe já enviado não pode ser alterado");
        return;
    }
    Preenche(*v);
    BtnAlterarClick();
    if (editando_) Paginas->SetActivePage(PagManutencao);
}

void TfrmMDFe::bexcluirClick() {
    const int codigo = CodigoAtual();
    if (codigo && ExcluiCodigo(codigo)) AbreLista();
}

bool TfrmMDFe::ConfirmaExclusao() {
    return ui::MessageBox("Tem certeza que deseja excluir este MDFe?", Caption(), ui::MB_YESNO | ui::MB_ICONQUESTION) ==
           ui::IDYES;
}

void TfrmMDFe::bgravarClick() {
    if (editando_) BtnGravarClick();
}

// A failed save leaves the page and the typed values in place for another try. After a good one,
// the receipt that Nova gave the row finds it in the reopened list, new rows included.
void TfrmMDFe::AposGravar(bool gravou) {
    if (!gravou) return;
    AbreLista(registro_.Linha().RET_RECIBO);
    Paginas->SetActivePage(PagConsulta);
}

// Stores its progress in steps, each committed by itself: departure day, key, answer. An exception
// before Enviar, such as a failed check in PreencheMDFe, ends the send and leaves the steps
// already stored in the row.
void TfrmMDFe::GerarEnviarMDFe() {
    const int codigo = CodigoAtual();
    if (!codigo) return;
    LinhaMDFe l = manifestos_.Linha(codigo);
    if (l.Enviado()) {
        ui::ShowMessage("Já Enviado");
        return;
    }
    // Stamped on the first attempt and kept by later ones. The cast drops the time of day:
    // 45000.75 becomes 45000.
    if (l.DH_SAIDA == 0) {
        l.DH_SAIDA = static_cast<int>(platform::sys::Now());
        manifestos_.GravaSaida(codigo, l.DH_SAIDA);
    }
    auto& ws = MDFeMy.Configuracoes().WebServices();
    // Sets Visualizar back to true on every way out, exceptions included. That is the value
    // ConfiguraComponente gives it, not the one found here, so the two places must change
    // together.
    struct Visualizar {
        bool& v;
        ~Visualizar() { v = true; }
    } restaura{ws.Visualizar};
    ws.Visualizar = false;

    // Printing uses the same list of manifests, and without Clear an earlier document would still
    // be in it for this send. m refers into the list, so the list must not be cleared before the
    // answer is read.
    MDFeMy.Manifestos.Clear();
    md::TManifesto& m = MDFeMy.Manifestos.Add();
    PreencheMDFe(m.MDFe, l, empresa_, parametros_);
    MDFeMy.Manifestos.GerarMDFe();
    MDFeMy.Manifestos.GravarXML();
    MDFeMy.Manifestos.Assinar();
    MDFeMy.Manifestos.Validar();
    // Saved again because the first file was written before the signature existed.
    MDFeMy.Manifestos.GravarXML();
    const std::string chave = m.NumID();
    // The key reaches the row before transmission: if the connection drops and no answer comes,
    // the row still tells which document was sent.
    manifestos_.GravaChave(codigo, chave);
    // Whatever happens after the answer, a protocol the manifest holds reaches the row first.
    auto gravaRetorno = [&] {
        const auto& p = m.MDFe.procMDFe;
        if (p.cStat != 0 || !p.nProt.empty()) manifestos_.GravaRetorno(codigo, chave, p.nProt, p.cStat, p.xMotivo);
    };
    try {
        MDFeMy.Enviar(1, false, true);
    } catch (...) {
        // Stored and listed before rethrowing, so the grid already shows the answer when the error
        // surfaces. With cStat 0 and no protocol nothing is stored and the row keeps its former
        // status.
        gravaRetorno();
        AbreLista(l.RET_RECIBO);
        throw;
    }
    gravaRetorno();
    AbreLista(l.RET_RECIBO);
    MDFeMy.Manifestos.ImprimirPDF();
    MDFeMy.Manifestos.Imprimir();
}

void TfrmMDFe::btnImprimirClick() {
    const int codigo = CodigoAtual();
    if (!codigo) return;
    const LinhaMDFe l = manifestos_.Linha(codigo);
    if (l.RET_PROTOCOLO.empty()) {
        ui::ShowMessage("MDFe Sem protocolo");
        return;
    }
    if (l.RET_CHAVE.empty()) {
        ui::ShowMessage("MDFe Sem Chave");
        return;
    }
    // Filed under the month of its issue on the state's clock, which the key carries, not the row's day.
    const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(MDFeMy.Configuracoes().Arquivos().GetPathMDFe(
        platform::util::OnlyNumbers(empresa_.CNPJ_EMP), "", MesDaChave(l.RET_CHAVE, l.DH_EMI)));
    const std::string arquivo = pasta + l.RET_CHAVE + "-mdfe.xml";
    if (!platform::sys::FileExists(arquivo)) {
        ui::ShowMessage("XML Não Encontrado!");
        return;
    }
    MDFeMy.Manifestos.Clear();
    MDFeMy.Manifestos.LoadFromFile(arquivo, false);
    MDFeMy.Manifestos.ImprimirPDF();
    MDFeMy.Manifestos.Imprimir();
}

void TfrmMDFe::ConsultaServico() { MDFeMy.WebServices().StatusServico.Executar(); }

// Reuses a status window that already exists; otherwise the form creates one and keeps it for
// later calls. A state without a case leaves the window as it is.
void TfrmMDFe::MDFeMyStatusChange() {
    md::TfrmStatusMDFe* janela = md::TfrmStatusMDFe::Instancia();
    if (!janela) {
        if (!statusProprio_) statusProprio_ = std::make_unique<md::TfrmStatusMDFe>();
        janela = statusProprio_.get();
    }
    switch (MDFeMy.Status()) {
        case md::stMDFeIdle: janela->Fechar(); break;
        case md::stMDFeStatusServico: janela->MostrarStatus("Consulta Status do Serviço..."); break;
        case md::stMDFeRecepcao: janela->MostrarStatus("Enviando MDFe, Aguarde..."); break;
        case md::stMDFeRetRecepcao: janela->MostrarStatus("Recebendo dados da MDFe, Aguarde..."); break;
        case md::stMDFeConsulta: janela->MostrarStatus("Consultando MDFe, Aguarde..."); break;
        case md::stMDFeRecibo: janela->MostrarStatus("Consultando Recibo de Lote, Aguarde..."); break;
        case md::stMDFeEvento: janela->MostrarStatus("Enviando evento de MDFe, Aguarde..."); break;
        default: break;
    }
}

}  // namespace backoffice::mdfe
