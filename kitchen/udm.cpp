/*
 * Loads the kitchen station's settings, opens its database connection and supplies the scaling and
 * picture helpers. DataModuleCreate runs the start in a fixed order: CarregaConfig fills the
 * public fields, NomeConexao builds the database name from two of them, the connection opens,
 * DefineTela derives the screen factors, and NomeDoLocal queries last because it needs both the
 * open connection and the loaded codes. ScaleForm and CarregaImagem2 work from the factors
 * DefineTela left, so a change of screen has to go through it.
 */
#include "kitchen/udm.h"

#include <common/escala_tela.h>

#include <common/conta_banco.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>
#include <platform/util/text.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kitchen {

namespace db = platform::db;
namespace sys = platform::sys;
namespace ui = platform::ui;

namespace {

constexpr const char* kDados = "DADOS";
constexpr const char* kConfig = "CONFIG";

// Halves go to the even neighbour, as the screen scaling always did.
int Arredonda(double v) { return static_cast<int>(std::nearbyint(v)); }
// Flags live in the INI as S or N; the reader in CarregaConfig takes exactly an upper-case S as
// true.
const char* SN(bool b) { return b ? "S" : "N"; }

}  // namespace

// The header only forward-declares QImage, so constructor and destructor are defined here, where
// the type is complete. img_ always points to an object; an empty picture is a null QImage inside
// it.
ImagemCozinha::ImagemCozinha() : img_(std::make_unique<QImage>()) {}
ImagemCozinha::~ImagemCozinha() = default;
bool ImagemCozinha::Vazia() const { return img_->isNull(); }
int ImagemCozinha::Largura() const { return img_->width(); }
int ImagemCozinha::Altura() const { return img_->height(); }
bool ImagemCozinha::Salva(const std::string& arquivo) const {
    return !Vazia() && img_->save(QString::fromStdString(arquivo));
}

// The delimiter is added once here, so file names can simply be appended to pasta_.
Tdm::Tdm(std::string pasta) : pasta_(sys::IncludeTrailingPathDelimiter(pasta)) {}

Tdm::~Tdm() { DataModuleDestroy(); }

void Tdm::CarregaConfig() {
    sys::TIniFile ini(sys::FindFileNoCase(pasta_, kArquivoConfig));
    // A station set up for the other programs lends its database to a first start.
    const sys::TIniFile estacao(sys::FindFileNoCase(pasta_, "dovuzazodav.ini"));
    std::string baseDef = "C:\\Mirvanel\\Database\\Banco.gdb", servidorDef = "localhost";
    if (!platform::util::Trim(estacao.ReadString("ConfiguracaoLocal", "CaminhoBanco")).empty()) {
        // Host "srv" with port 3050 gives the default "srv/3050"; port 0 gives plain "srv". These
        // are defaults only: a BASEDADOS or SERVIDOR key already in this program's own INI wins.
        const auto local = common::LeLocalDoBanco(estacao);
        baseDef = local.path;
        // The host with its port ("host/port"), as the connection name takes it.
        servidorDef = local.port ? local.host + "/" + std::to_string(local.port) : local.host;
    }
    // With aparar, "S " still counts as true; without it the value must be exactly "S". A
    // lower-case "s" is false either way.
    const auto sim = [&ini](const char* chave, const char* def, bool aparar) {
        const std::string v = ini.ReadString(kConfig, chave, def);
        return (aparar ? platform::util::Trim(v) : v) == "S";
    };
    BaseDados = ini.ReadString(kDados, "BASEDADOS", baseDef);
    Servidor = ini.ReadString(kDados, "SERVIDOR", servidorDef);
    iLocalImpressao = ini.ReadInteger(kConfig, "LOCAL_IMPRESSAO", 1);
    Copa = sim("COPA", "S", true);
    Cozinha = sim("COZINHA", "S", true);
    Impressora = ini.ReadString(kConfig, "IMPRESSORA", "Default");
    ModoImpressao = ini.ReadInteger(kConfig, "MODO_IMPRESSAO", 0);
    iEmp = ini.ReadInteger(kConfig, "EMPRESA", 1);
    ImprimirPedidos = sim("IMPRIMIR", "S", false);
    IniciarMinimizado = sim("MINIMIZADO", "N", false);
    VisualizarImpressao = sim("VISUALIZAR", "S", false);
    MensagemConfirmacao = sim("MENS_CONFIRMACAO", "N", false);
    iLimiteQtdePedido = ini.ReadInteger(kConfig, "LIMITE_QTDE_PEDIDO", 0);
    iTempoLimitePedido = ini.ReadInteger(kConfig, "MINUTO_TEMPO_LIMITE", 0);
    Layout = ini.ReadString(kConfig, "LAYOUT", "Padrao");

    // Written after all the reads, so what goes back is the value in use: a flag holding anything
    // but S comes back as N, and a database borrowed from the station becomes this program's own
    // setting.
    ini.WriteString(kDados, "BASEDADOS", BaseDados);
    ini.WriteString(kDados, "SERVIDOR", Servidor);
    ini.WriteString(kConfig, "COPA", SN(Copa));
    ini.WriteString(kConfig, "COZINHA", SN(Cozinha));
    ini.WriteInteger(kConfig, "EMPRESA", iEmp);
    ini.WriteString(kConfig, "IMPRESSORA", Impressora);
    ini.WriteString(kConfig, "IMPRIMIR", SN(ImprimirPedidos));
    ini.WriteString(kConfig, "MINIMIZADO", SN(IniciarMinimizado));
    ini.WriteString(kConfig, "VISUALIZAR", SN(VisualizarImpressao));
    ini.WriteString(kConfig, "MENS_CONFIRMACAO", SN(MensagemConfirmacao));
    ini.WriteInteger(kConfig, "MODO_IMPRESSAO", ModoImpressao);
    ini.WriteInteger(kConfig, "LOCAL_IMPRESSAO", iLocalImpressao);
    ini.WriteInteger(kConfig, "LIMITE_QTDE_PEDIDO", iLimiteQtdePedido);
    ini.WriteInteger(kConfig, "MINUTO_TEMPO_LIMITE", iTempoLimitePedido);
    ini.WriteString(kConfig, "LAYOUT", Layout);
}

std::string Tdm::NomeConexao() const {
    // A host already inside BASEDADOS gives way to SERVIDOR.
    return db::DatabaseName(db::LocateDatabase(Servidor, BaseDados, true));
}

void Tdm::DataModuleCreate() {
    CarregaConfig();
    // Closed before the settings change, so a second call reconnects with what was just read.
    Conec.Close();
    db::ConnectionSettings s;
    s.database = NomeConexao();
    // The station's account: user and password are settings, never built in.
    const sys::TIniFile estacao(sys::FindFileNoCase(pasta_, "dovuzazodav.ini"));
    common::AplicaContaDoBanco(estacao, s);
    Conec.Settings() = s;
    Conec.Open();
    DefineTela(ui::Screen::Width(), ui::Screen::Height());
    FundoCopa = pasta_ + "Skin/FundoCopa_Cozinha.jpg";
    sLocalImpressao = NomeDoLocal();
}

void Tdm::DataModuleDestroy() { Conec.Close(); }

// Needs an open connection and the codes from CarregaConfig. A missing row gives the marker text,
// which differs from a row whose description is empty.
std::string Tdm::NomeDoLocal() {
    const auto linha = db::QueryRow(Conec, "select * from rest_locais_imp where cod_emp=:cod_emp and cod=:cod",
                                    {{"cod_emp", iEmp}, {"cod", iLocalImpressao}});
    return linha ? (*linha)["DESCRICAO"].AsString() : std::string(kNaoEncontrado);
}

// The factors are percentages of the 1024 x 768 design: a 1280 x 720 screen gives PW 125 and PH
// 93.75.
void Tdm::DefineTela(int largura, int altura) {
    LarguraTela = largura;
    AlturaTela = altura;
    PW = largura * 100.0 / 1024;
    PH = altura * 100.0 / 768;
}

void Tdm::ScaleForm(ui::Form& form, bool TelaInteira) const {
    common::EscalaFormulario(form, TelaInteira, {LarguraTela, AlturaTela, PW, PH});
}

void Tdm::CriaImg() { ImgTemp = std::make_unique<ImagemCozinha>(); }
void Tdm::DestroyImg() { ImgTemp.reset(); }

bool Tdm::CarregaImagem2(const std::string& arquivo, ImagemCozinha& picture) const {
    QImage origem;
    if (!origem.load(QString::fromStdString(arquivo))) return false;
    // Each side follows its own factor, so the proportions may change. A width of 2 at PW 125 is
    // 2.5 and rounds to 2; the minimum of 1 keeps a tiny picture from becoming a null image.
    const int w = std::max(1, Arredonda(origem.width() * PW / 100));
    const int h = std::max(1, Arredonda(origem.height() * PH / 100));
    QImage destino(w, h, QImage::Format_RGB32);
    QPainter p(&destino);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, w, h), origem);
    // The painter must let go of destino before the image is moved out.
    p.end();
    picture.Imagem() = std::move(destino);
    return true;
}

// "007" gives "7" and "0A0" gives "A0"; a text of zeros only, or an empty one, gives an empty
// string.
std::string Tdm::TiraZeros(std::string_view texto) {
    const std::size_t i = texto.find_first_not_of('0');
    return i == std::string_view::npos ? std::string() : std::string(texto.substr(i));
}

}  // namespace kitchen
