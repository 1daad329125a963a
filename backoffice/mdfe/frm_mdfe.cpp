#include "backoffice/mdfe/frm_mdfe.h"

#include <backoffice/base/cliques.h>
#include <fiscal/dfe/simuladorestacao.h>
#include <fiscal/mdfe/webservicesmdfe.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace backoffice::mdfe {

namespace {

namespace md = fiscal::mdfe;
using platform::util::Trim;

const char* const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MT", "MS", "MG",
                            "PA", "PB", "PR", "PE", "PI", "RR", "RO", "RJ", "RN", "RS", "SC", "SP", "SE", "TO"};

ui::Label* Rotulo(ui::Component* dono, ui::Control* pai, const std::string& texto, int x, int y) {
    auto* l = new ui::Label(dono);
    l->SetParent(pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, 160, 16);
    return l;
}

ui::Edit* Campo(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& rotulo, int x, int y,
                int w, int max = 0) {
    Rotulo(dono, pai, rotulo, x, y);
    auto* e = new ui::Edit(dono);
    e->SetName(nome);
    e->SetParent(pai);
    e->SetBounds(x, y + 16, w, 21);
    if (max) e->SetMaxLength(max);
    return e;
}

ui::ComboBox* Lista(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& rotulo, int x, int y,
                    int w, std::initializer_list<const char*> itens) {
    Rotulo(dono, pai, rotulo, x, y);
    auto* c = new ui::ComboBox(dono);
    c->SetName(nome);
    c->SetParent(pai);
    c->SetStyle(ui::ComboStyle::DropDownList);
    c->SetBounds(x, y + 16, w, 21);
    for (const char* i : itens) c->Items().Add(i);
    return c;
}

ui::ComboBox* ListaUF(ui::Component* dono, ui::Control* pai, const char* nome, const std::string& rotulo, int x, int y) {
    ui::ComboBox* c = Lista(dono, pai, nome, rotulo, x, y, 60, {});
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

int Inteiro(const ui::Edit* e) { return std::atoi(Trim(e->Text()).c_str()); }

std::string Data(TDateTime d) { return d == 0 ? std::string() : platform::sys::FormatDateTime("dd/mm/yyyy", d); }

TDateTime LeData(const std::string& s) {
    int d = 0, m = 0, a = 0;
    if (std::sscanf(s.c_str(), "%d/%d/%d", &d, &m, &a) != 3) return 0;
    return platform::sys::EncodeDate(a, m, d);
}

void Seleciona(ui::ComboBox* c, const std::string& texto) {
    const auto& itens = c->Items().Items();
    for (std::size_t i = 0; i < itens.size(); ++i)
        if (itens[i] == texto) {
            c->SetItemIndex(static_cast<int>(i));
            return;
        }
    c->SetItemIndex(-1);
}

std::string Escolhido(ui::ComboBox* c) {
    const int i = c->ItemIndex();
    return i < 0 ? std::string() : c->Items().Items()[static_cast<std::size_t>(i)];
}

}  // namespace

TfrmMDFe::TfrmMDFe(ui::Component* owner, platform::db::Database& db, int codEmp, std::string pastaSistema)
    : TForm(owner),
      TRMDfe(db),
      QMDFe(db, TRMDfe),
      manifestos_(db, codEmp),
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

    cbTpEmi = Lista(this, AbaGerais, "cbTpEmi", "Tipo Emitente", 8, 8, 200, {"Transportadora", "Transporte Carga  Própria"});
    edCodigo = Campo(this, AbaGerais, "edCodigo", "Código", 216, 8, 70);
    edDhEmi = Campo(this, AbaGerais, "edDhEmi", "Dt. Emissão", 294, 8, 90, 10);
    edDhSaida = Campo(this, AbaGerais, "edDhSaida", "Dt. Saída", 392, 8, 90);
    edSerie = Campo(this, AbaGerais, "edSerie", "Série", 490, 8, 50);
    edNumero = Campo(this, AbaGerais, "edNumero", "Número", 548, 8, 80);
    for (ui::Edit* e : {edCodigo, edDhSaida, edSerie, edNumero}) e->SetReadOnly(true);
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
    cbVeicTipo = Lista(this, veic, "cbVeicTipo", "Tipo", 8, 60, 160,
                       {"Truck", "Toco", "Cavalo Mecânico", "VAN", "Utilitário", "Outros"});
    cbVeicCar = Lista(this, veic, "cbVeicCar", "Carroceria", 176, 60, 160,
                      {"Não Aplicável", "Aberta", "Fechada", "Graneleira", "Porta Container", "Sider"});
    ui::GroupBox* cond = Grupo(this, AbaVeiculo, " Condutor ", 8, 124, 700, 64);
    edCondCpf = Campo(this, cond, "edCondCpf", "CPF", 8, 14, 120, 20);
    edCondNome = Campo(this, cond, "edCondNome", "Nome", 136, 14, 400, 100);

    cbUnid = Lista(this, AbaCarga, "cbUnid", "Unidade", 8, 8, 120, {"M3", "KG", "TONELADA", "UNIDADE", "LITROS"});
    edQuant = Campo(this, AbaCarga, "edQuant", "Quantidade", 136, 8, 100);
    edValor = Campo(this, AbaCarga, "edValor", "Valor", 244, 8, 120);
    Rotulo(this, AbaCarga, "Informações Adicionais", 8, 56);
    memoInfo = new ui::Memo(this);
    memoInfo->SetName("memoInfo");
    memoInfo->SetParent(AbaCarga);
    memoInfo->SetBounds(8, 72, 700, 160);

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
    OnShow = [this](ui::Component&) { IniciaConfiguracoes(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        QMDFe.Close();
        if (TRMDfe.InTransaction()) TRMDfe.Commit();
    };

    MDFeMy.SetDAMDFE(&DaMDFe);
    MDFeMy.OnStatusChange = [this] { MDFeMyStatusChange(); };
    MDFeMy.MostrarMensagem = [](const std::string& texto) { ui::ShowMessage(texto); };
    DaMDFe.MostraPreview = true;
    EstadoEdicao(false);
    Criado();
}

TfrmMDFe::~TfrmMDFe() {
    QMDFe.Close();
    if (TRMDfe.InTransaction()) TRMDfe.Commit();
    MDFeMy.SetDAMDFE(nullptr);
}

void TfrmMDFe::IniciaConfiguracoes() {
    empresa_ = manifestos_.Empresa();
    parametros_ = manifestos_.Parametros();
    pastas_ = CriaPastas(parametros_.MDFE_PASTA.empty() ? platform::sys::IncludeTrailingPathDelimiter(pastaSistema_) + "MDFe"
                                                      : platform::sys::MapWindowsPath(parametros_.MDFE_PASTA));
    const std::string sistema = platform::sys::IncludeTrailingPathDelimiter(pastaSistema_);
    ConfiguraComponente(MDFeMy, empresa_, parametros_, pastas_, sistema + "Schemas/MDFe/", sistema + "Certificados/");
    fiscal::dfe::UsarSimuladorEstacao(MDFeMy, pastaSistema_);  // the demo station's simulator, in homologation
    // Our one DAMDFE template serves portrait and landscape settings alike.
    DaMDFe.FastFile = "DAMDFE.rpt";
    DaMDFe.setPathPDF(pastas_.PDFs);
    DaMDFe.Logo.clear();
    AbreLista();
    EstadoEdicao(false);
}

void TfrmMDFe::AbreLista(const std::string& reciboSelecionado) {
    QMDFe.Close();
    if (TRMDfe.InTransaction()) TRMDfe.Commit();
    TRMDfe.StartTransaction();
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

int TfrmMDFe::CodigoAtual() {
    if (!QMDFe.Active() || (QMDFe.Eof() && QMDFe.Bof())) return 0;
    return QMDFe.FieldByName("CODIGO").AsInteger();
}

void TfrmMDFe::EstadoEdicao(bool editando) {
    editando_ = editando;
    btnIncluir->SetEnabled(!editando);
    bexcluir->SetEnabled(!editando);
    balterar->SetEnabled(!editando);
    bgravar->SetEnabled(editando);
    btncancelar->SetEnabled(editando);
}

void TfrmMDFe::ParaTela(const LinhaMDFe& l) {
    cbTpEmi->SetItemIndex(l.TP_EMI == 1 ? 1 : 0);
    edCodigo->SetText(l.CODIGO ? std::to_string(l.CODIGO) : "");
    edDhEmi->SetText(Data(l.DH_EMI));
    edDhSaida->SetText(Data(l.DH_SAIDA));
    edSerie->SetText(l.SERIE ? std::to_string(l.SERIE) : "");
    edNumero->SetText(l.NUMERO ? std::to_string(l.NUMERO) : "");
    Seleciona(cbUfIni, l.UF_INI);
    Seleciona(cbUfFim, l.UF_FIM);
    edCargaCMun->SetText(l.CARGA_CMUN ? std::to_string(l.CARGA_CMUN) : "");
    edCargaXMun->SetText(l.CARGA_XMUN);
    edDescargaCMun->SetText(l.DESCARGA_CMUN ? std::to_string(l.DESCARGA_CMUN) : "");
    edDescargaXMun->SetText(l.DESCARGA_XMUN);
    edChave->SetText(l.DESCARGA_CHAVE);
    edPlaca->SetText(l.VEIC_PLACA);
    edRenavam->SetText(l.VEIC_RENAVAM);
    edTara->SetText(std::to_string(l.VEIC_TARA));
    edCapKg->SetText(std::to_string(l.VEIC_CAPKG));
    edCapM3->SetText(std::to_string(l.VEIC_CAPM3));
    Seleciona(cbVeicUf, l.VEIC_UF);
    cbVeicTipo->SetItemIndex(l.VEIC_TIPO);
    cbVeicCar->SetItemIndex(l.VEIC_CAR);
    edCondCpf->SetText(l.COND_CPF);
    edCondNome->SetText(l.COND_NOME);
    cbUnid->SetItemIndex(l.CARGA_UNID);
    char quant[32];
    std::snprintf(quant, sizeof quant, "%.2f", l.CARGA_QUANT);
    for (char* c = quant; *c; ++c)
        if (*c == '.') *c = ',';
    edQuant->SetText(quant);
    edValor->SetText(l.CARGA_VALOR.ToString(','));
    memoInfo->SetText(l.INFO_ADD);
}

LinhaMDFe TfrmMDFe::DaTela() const {
    LinhaMDFe l = linha_;
    l.TP_EMI = cbTpEmi->ItemIndex() == 1 ? 1 : 0;
    l.DH_EMI = LeData(edDhEmi->Text());
    l.UF_INI = Escolhido(cbUfIni);
    l.UF_FIM = Escolhido(cbUfFim);
    l.CARGA_CMUN = Inteiro(edCargaCMun);
    l.CARGA_XMUN = Trim(edCargaXMun->Text());
    l.DESCARGA_CMUN = Inteiro(edDescargaCMun);
    l.DESCARGA_XMUN = Trim(edDescargaXMun->Text());
    l.DESCARGA_CHAVE = Trim(edChave->Text());
    l.VEIC_PLACA = Trim(edPlaca->Text());
    l.VEIC_RENAVAM = Trim(edRenavam->Text());
    l.VEIC_TARA = Inteiro(edTara);
    l.VEIC_CAPKG = Inteiro(edCapKg);
    l.VEIC_CAPM3 = Inteiro(edCapM3);
    l.VEIC_UF = Escolhido(cbVeicUf);
    l.VEIC_TIPO = std::max(0, cbVeicTipo->ItemIndex());
    l.VEIC_CAR = std::max(0, cbVeicCar->ItemIndex());
    l.COND_CPF = Trim(edCondCpf->Text());
    l.COND_NOME = Trim(edCondNome->Text());
    l.CARGA_UNID = std::max(0, cbUnid->ItemIndex());
    std::string q = Trim(edQuant->Text());
    for (char& c : q)
        if (c == ',') c = '.';
    l.CARGA_QUANT = std::atof(q.c_str());
    std::string v = Trim(edValor->Text());
    std::string limpo;
    for (char c : v)
        if (c != '.') limpo += c;
    l.CARGA_VALOR = Currency::FromString(limpo.empty() ? "0" : limpo);
    l.INFO_ADD = memoInfo->Text();
    return l;
}

void TfrmMDFe::Edita() {
    ParaTela(linha_);
    Paginas->SetActivePage(PagManutencao);
    EstadoEdicao(true);
}

void TfrmMDFe::btnIncluirClick() {
    linha_ = manifestos_.Nova(empresa_);
    Edita();
}

void TfrmMDFe::balterarClick() {
    const int codigo = CodigoAtual();
    if (!codigo) return;
    linha_ = manifestos_.Linha(codigo);
    if (linha_.Enviado()) {
        ui::ShowMessage("MDFe já enviado não pode ser alterado");
        return;
    }
    Edita();
}

void TfrmMDFe::bexcluirClick() {
    const int codigo = CodigoAtual();
    if (!codigo) return;
    if (manifestos_.Linha(codigo).Enviado()) {
        ui::ShowMessage("MDFe já enviado não pode ser excluído");
        return;
    }
    if (ui::MessageBox("Tem certeza que deseja excluir este MDFe?", Caption(), ui::MB_YESNO | ui::MB_ICONQUESTION) !=
        ui::IDYES)
        return;
    manifestos_.Exclui(codigo);
    AbreLista();
}

void TfrmMDFe::bgravarClick() {
    if (!editando_) return;
    LinhaMDFe l = DaTela();
    manifestos_.Grava(l);
    linha_ = l;
    AbreLista(l.RET_RECIBO);
    EstadoEdicao(false);
    Paginas->SetActivePage(PagConsulta);
}

void TfrmMDFe::GerarEnviarMDFe() {
    const int codigo = CodigoAtual();
    if (!codigo) return;
    LinhaMDFe l = manifestos_.Linha(codigo);
    if (l.Enviado()) {
        ui::ShowMessage("Já Enviado");
        return;
    }
    if (l.DH_SAIDA == 0) {
        l.DH_SAIDA = static_cast<int>(platform::sys::Now());
        manifestos_.GravaSaida(codigo, l.DH_SAIDA);
    }
    auto& ws = MDFeMy.Configuracoes().WebServices();
    struct Visualizar {
        bool& v;
        ~Visualizar() { v = true; }
    } restaura{ws.Visualizar};
    ws.Visualizar = false;

    MDFeMy.Manifestos.Clear();
    md::TManifesto& m = MDFeMy.Manifestos.Add();
    PreencheMDFe(m.MDFe, l, empresa_, parametros_);
    MDFeMy.Manifestos.GerarMDFe();
    MDFeMy.Manifestos.GravarXML();
    MDFeMy.Manifestos.Assinar();
    MDFeMy.Manifestos.Validar();
    MDFeMy.Manifestos.GravarXML();
    const std::string chave = m.NumID();
    manifestos_.GravaChave(codigo, chave);
    // Whatever happens after the answer, a protocol the manifest holds reaches the row first.
    auto gravaRetorno = [&] {
        const auto& p = m.MDFe.procMDFe;
        if (p.cStat != 0 || !p.nProt.empty()) manifestos_.GravaRetorno(codigo, chave, p.nProt, p.cStat, p.xMotivo);
    };
    try {
        MDFeMy.Enviar(1, false, true);
    } catch (...) {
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
    const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(
        MDFeMy.Configuracoes().Arquivos().GetPathMDFe(platform::util::OnlyNumbers(empresa_.CNPJ_EMP), "", l.DH_EMI));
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
