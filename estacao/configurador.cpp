#include "estacao/configurador.h"

#include "estacao/identidade_paf.h"
#include "estacao/texto.h"

#include <common/conta_banco.h>
#include <common/serie_nfce.h>
#include <fiscal/paf/aac.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>
#include <fiscal/paf/paf.h>

#include <devices/ecf/emulated/ecfnaofiscal.h>

#include <platform/db/location.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/services.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/password.h>
#include <platform/util/text.h>

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace estacao {

namespace sys = platform::sys;
namespace util = platform::util;
namespace ecf = devices::ecf;
using platform::db::Query;
using platform::db::TransactionScope;

namespace {

constexpr const char* kPafEcf = "PafEcf.ini";
constexpr const char* kDovuzazodav = "dovuzazodav.ini";
constexpr const char* kLocal = "ConfiguracaoLocal";
constexpr const char* kArquivoECF = "ArquivoECF.txt";

std::string Ini(const std::string& pasta, const char* nome) { return sys::FindFileNoCase(pasta, nome); }

std::string Flag(bool v) { return v ? "S" : "N"; }

}  // namespace

// ---- rules ----

int RetornaMarca(const std::string& marca) {
    const std::string m = util::UpperCase(util::Trim(marca));
    if (m == "DARUMA") return 4;
    if (m == "BEMATECH") return 2;
    if (m == "SWEDA") return 3;
    if (m == "DATAREGIS") return 8;
    if (m == "ELGIN" || m == "ZPM/URANO" || m == "TERMOPRINTER") return 12;
    if (m == "EPSON") return 13;
    if (m == "NAO FISCAL") return 1;
    return 0;
}

std::string RetiraPonto(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c != '.' && c != ',') r += c;
    return r;
}

std::string DescricaoCaixa(int caixa) { return "CAIXA " + util::PadLeft(std::to_string(caixa), 3, '0'); }

std::string NomeGrupoICMS(const std::string& tipo, const std::string& serv, double aliquota) {
    const std::string palavra = serv == "I" ? "ICMS" : "ISS";
    if (tipo == "TRI") {
        sys::FormatSettings fs = sys::DefaultFormatSettings();
        fs.DecimalSeparator = '.';
        return "TRIBUTADO " + palavra + " " + sys::FormatFloat("0.##", aliquota, fs) + "%";
    }
    if (tipo == "ST") return "SUBSTITUICAO " + palavra;
    if (tipo == "ISE") return "ISENTO " + palavra;
    if (tipo == "NT") return "NAO TRIBUTADA " + palavra;
    if (tipo == "DES") return "DESCONTOS " + palavra;
    if (tipo == "ACR") return "ACRECIMOS " + palavra;
    if (tipo == "CAN") return "CANCELAMENTOS " + palavra;
    if (tipo == "ONF") return "OP NAO FISCAIS " + palavra;
    if (tipo == "OUT") return "OUTROS " + palavra;
    throw std::invalid_argument("Tipo de grupo desconhecido: " + tipo);
}

std::string CstGrupoICMS(const std::string& tipo) {
    if (tipo == "ST") return "060";
    if (tipo == "ISE") return "040";
    if (tipo == "NT") return "041";
    if (tipo == "OUT") return "090";
    return "000";
}

std::vector<TTotalizadorFixo> TotalizadoresFixos(const std::string& serv) {
    if (serv == "I")
        return {{"ST", "FF", "F1"},   {"ISE", "II", "I1"},      {"NT", "NN", "N1"},     {"DES", "DT", "DT"},
                {"ACR", "AT", "AT"},  {"CAN", "Can-T", "Can-T"}, {"ONF", "OPNF", "OPNF"}, {"OUT", "NN", "N1"}};
    return {{"ST", "FS", "FS1"},  {"ISE", "IS", "IS1"},      {"NT", "NS", "NS1"},    {"DES", "DS", "DS"},
            {"ACR", "AS", "AS"},  {"CAN", "Can-S", "Can-S"}, {"ONF", "OPNF", "OPNF"}, {"OUT", "NS", "NS1"}};
}

std::string IndiceECFAliquota(double aliquota, char tipo) { return sys::FormatFloat("0.##", aliquota) + tipo; }

std::string IndiceR03Aliquota(int sequencia, char tipo, double aliquota) {
    return util::PadLeft(std::to_string(sequencia), 2, '0') + tipo +
           util::PadLeft(std::to_string(std::lround(aliquota * 100)), 4, '0');
}

std::string CaminhoBancoServidor(const std::string& servidor, const std::string& caminho) {
    const auto local = platform::db::LocateDatabase(servidor, caminho);
    return local.Embedded() ? ":" + local.path : platform::db::DatabaseName(local);
}

std::string ServidorDestaMaquina(const std::string& pastaPrograma) {
    const auto local = common::LeLocalDoBanco(sys::TIniFile(Ini(pastaPrograma, kDovuzazodav)));
    if (!platform::db::OnThisMachine(local)) return {};
    return local.port ? local.host + "/" + std::to_string(local.port) : local.host;
}

std::string CaminhoBancoPadrao(const std::string& pastaPrograma) {
    return util::Trim(sys::TIniFile(Ini(pastaPrograma, kPafEcf))
                          .ReadString("CONFIGURADOR", "BANCO_SERVIDOR", "C:\\Mirvanel\\DataBase\\BANCO.GDB"));
}

std::string RetNmComp() {
    char nome[HOST_NAME_MAX + 1] = {};
    if (::gethostname(nome, sizeof nome) != 0)
        throw std::runtime_error("Ocorreu o erro " + std::to_string(errno) + " ao procurar o nome do computador.");
    return nome;
}

// ---- catalogue ----

TCatalogoImpressoras::~TCatalogoImpressoras() { Fecha(); }

void TCatalogoImpressoras::Abre(const std::string& arquivo) {
    Fecha();
    if (!sys::FileExists(arquivo)) throw std::runtime_error("Arquivo não encontrado: " + arquivo);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string erro = db ? sqlite3_errmsg(db) : "sem memória";
        sqlite3_close(db);
        throw std::runtime_error(erro);
    }
    db_ = db;
    Consulta("select count(*) from impressoras", {});  // not a catalogue: raises here
}

void TCatalogoImpressoras::Fecha() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::vector<std::vector<std::string>> TCatalogoImpressoras::Consulta(const std::string& sql,
                                                                      const std::vector<std::string>& params) {
    if (!db_) throw std::runtime_error("Catálogo de impressoras fechado");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    for (std::size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), static_cast<int>(params[i].size()),
                          SQLITE_TRANSIENT);
    std::vector<std::vector<std::string>> linhas;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<std::string> l;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            l.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        linhas.push_back(std::move(l));
    }
    const std::string erro = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (!erro.empty()) throw std::runtime_error(erro);
    return linhas;
}

std::vector<TItemCatalogo> TCatalogoImpressoras::Marcas() {
    std::vector<TItemCatalogo> r;
    for (auto& l : Consulta("select marca, codigo from impressoras order by codigo", {})) r.push_back({l[0], l[1]});
    return r;
}

std::vector<TItemCatalogo> TCatalogoImpressoras::Modelos(const std::string& codigoMarca) {
    std::vector<TItemCatalogo> r;
    for (auto& l : Consulta("select modelo from impressoras_modelo where codigo_impressora = ?1 order by codigo",
                            {codigoMarca}))
        r.push_back({l[0], l[0]});
    return r;
}

std::string TCatalogoImpressoras::CodigoNacional(const std::string& marca, const std::string& modelo,
                                                 const std::string& versaoSB) {
    auto l = Consulta("select marca, modelo, versao from cniee where marcadesc = ?1 and modelodesc = ?2 and versaosb = ?3",
                      {marca, modelo, versaoSB});
    if (l.empty()) return "";
    return util::Trim(l[0][0] + l[0][1] + l[0][2]);
}

void GravaCatalogoPadrao(const std::string& arquivo) {
    if (sys::FileExists(arquivo)) return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string erro = db ? sqlite3_errmsg(db) : "sem memória";
        sqlite3_close(db);
        throw std::runtime_error(erro);
    }
    char* erro = nullptr;
    const int rc = sqlite3_exec(
        db,
        "begin;"
        "create table impressoras (codigo integer primary key, marca varchar(40));"
        "create table impressoras_modelo (codigo integer primary key, codigo_impressora integer, modelo varchar(80), "
        "nacional varchar(10));"
        "create table cniee (marca varchar(2), modelo varchar(2), versao varchar(2), tipo varchar(10), "
        "marcadesc varchar(40), modelodesc varchar(80), versaosb varchar(20));"
        "insert into impressoras values (1, 'NAO FISCAL');"
        "insert into impressoras_modelo values (1, 1, 'GENERICA', 'N');"
        "commit;",
        nullptr, nullptr, &erro);
    const std::string texto = erro ? erro : "";
    sqlite3_free(erro);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        std::remove(arquivo.c_str());
        throw std::runtime_error(texto);
    }
}

// ---- settings ----

TSoftwareHouse LeSoftwareHouse(const std::string& pastaPrograma) {
    sys::TIniFile ini(Ini(pastaPrograma, kPafEcf));
    const char* s = "SOFTWARE_HOUSE";
    TSoftwareHouse h;
    auto le = [&](const char* k, std::string& v) { v = util::Trim(ini.ReadString(s, k, v)); };
    le("LAUDO", h.Laudo);
    le("RAZAO_SOCIAL", h.RazaoSocial);
    le("CNPJ", h.CNPJ);
    le("IE", h.IE);
    le("IM", h.IM);
    le("CEP", h.Cep);
    le("CIDADE", h.Cidade);
    le("CONTATO", h.Contato);
    le("EMAIL", h.Email);
    le("ENDERECO", h.Endereco);
    le("TELEFONE", h.Telefone);
    le("UF", h.Uf);
    le("LINGUAGEM", h.Linguagem);
    le("SITE", h.Site);
    return h;
}

bool ConfereSenhaAdmin(const std::string& pastaPrograma, const std::string& digitada) {
    sys::TIniFile ini(Ini(pastaPrograma, kPafEcf));
    bool ok = false;
    for (const char* k : {"SENHA_ADMIN1", "SENHA_ADMIN2"}) {
        const std::string h = util::Trim(ini.ReadString("CONFIGURADOR", k));
        if (!h.empty() && util::VerifyPassword(digitada, h)) ok = true;
    }
    return ok;
}

void GravaSenhaAdmin(const std::string& pastaPrograma, int numero, const std::string& senha) {
    sys::TIniFile(Ini(pastaPrograma, kPafEcf))
        .WriteString("CONFIGURADOR", numero == 2 ? "SENHA_ADMIN2" : "SENHA_ADMIN1", util::HashPassword(senha));
}

platform::db::ConnectionSettings ContaBanco(const std::string& pastaPrograma) {
    sys::TIniFile ini(Ini(pastaPrograma, kDovuzazodav));
    platform::db::ConnectionSettings s;
    common::AplicaContaDoBanco(ini, s);
    return s;
}

std::vector<std::string> VersoesPAF(const std::string& pastaPrograma) {
    std::vector<std::string> v;
    const std::string arquivo = sys::FindFileNoCase(sys::IncludeTrailingPathDelimiter(pastaPrograma), "versao.txt");
    if (sys::FileExists(arquivo)) {
        const sys::TIniFile ini(arquivo);
        const std::string versao = util::Trim(ini.ReadString("Controle", "versao"));
        const std::string release = util::Trim(ini.ReadString("Controle", "Release"));
        if (!versao.empty() && !release.empty()) v.push_back(versao + "." + release + ".0.0");
    }
    for (const char* anterior : {"7.11.0.0", "7.10.0.0"})
        if (std::find(v.begin(), v.end(), anterior) == v.end()) v.push_back(anterior);
    return v;
}

// ---- configuration ----

TConfiguradorEstacao::TConfiguradorEstacao(std::string pastaPrograma)
    : pasta_(sys::IncludeTrailingPathDelimiter(pastaPrograma)) {}

TConfiguradorEstacao::~TConfiguradorEstacao() {
    if (ECF.Ativo()) {
        try {
            ECF.Desativar();
        } catch (...) {
        }
    }
}

void TConfiguradorEstacao::AbreCatalogo() {
    if (!Catalogo.Aberto()) Catalogo.Abre(sys::FindFileNoCase(pasta_, "dadosconfig.s3db"));
}

std::vector<TEmpresaConfig> TConfiguradorEstacao::Conecta(const std::string& servidor) {
    platform::db::ConnectionSettings s = ContaBanco(pasta_);
    s.database = NomeDoBanco(servidor);
    auto db = std::make_unique<platform::db::Database>(s);
    db->Open();
    server_ = std::move(db);
    Servidor = util::Trim(servidor);
    std::vector<TEmpresaConfig> r;
    TransactionScope scope(server_->DefaultTransaction());
    Query q(*server_);
    q.SetSQL("SELECT COD_EMP, RAZAO_EMP FROM EMPRESA ORDER BY COD_EMP");
    q.Open();
    for (; !q.Eof(); q.Next()) r.push_back({q.FieldByName("COD_EMP").AsInteger(), q.FieldByName("RAZAO_EMP").AsString()});
    q.Close();
    scope.Commit();
    return r;
}

std::string TConfiguradorEstacao::NomeDoBanco(const std::string& servidor) const {
    const std::string s = util::Trim(servidor);
    return CaminhoBancoServidor(s == "." ? ServidorDestaMaquina(pasta_) : s, CaminhoBancoPadrao(pasta_));
}

bool TConfiguradorEstacao::Conectado() const { return server_ && server_->Connected(); }

void TConfiguradorEstacao::Desconecta() { server_.reset(); }

void TConfiguradorEstacao::LimpaBase(int codEmp, const std::string& arquivoBackup) {
    if (!Conectado()) throw std::runtime_error("Não conectado ao servidor");
    // The copy first: nothing is deleted without it.
    // On the services manager of the server the connection uses (its host and port).
    const auto local = platform::db::ParseDatabaseName(server_->Settings().database);
    platform::db::Services(server_->Settings()).Backup(local.path, arquivoBackup);
    TransactionScope scope(server_->DefaultTransaction());
    Query q(*server_);
    q.SetSQL("DELETE FROM INDICE_ECF WHERE COD_EMP = :E");
    q.ParamByName("E").SetAsInteger(codEmp);
    q.ExecSQL();
    q.SetSQL("DELETE FROM INDICE_FORMA_PAGAMENTO WHERE COD_EMP = :E");
    q.ParamByName("E").SetAsInteger(codEmp);
    q.ExecSQL();
    // Printer groups no other company's index, no product and no Z reduction uses.
    q.SetSQL("DELETE FROM GRUPO_ICMS G WHERE G.ECF = 'S' "
             "AND NOT EXISTS (SELECT 1 FROM INDICE_ECF I WHERE I.COD_GRP = G.COD_GRP) "
             "AND NOT EXISTS (SELECT 1 FROM PRODUTO P WHERE G.COD_GRP IN (P.ICMS_CONT_EST, P.ICMS_CF_EST, "
             "P.ICMS_CONT_FORA, P.ICMS_CF_FORA)) "
             "AND NOT EXISTS (SELECT 1 FROM ITENS_MAPA_RESUMO M WHERE M.COD_GRP = G.COD_GRP)");
    q.ExecSQL();
    q.SetSQL("DELETE FROM SCRIPTS_CAIXAS S WHERE S.COD_CAI IN (SELECT C.COD_CAI FROM CAIXA C WHERE C.COD_EMP = :E) "
             "AND NOT EXISTS (SELECT 1 FROM CAIXA O WHERE O.COD_CAI = S.COD_CAI AND O.COD_EMP <> :E)");
    q.ParamByName("E").SetAsInteger(codEmp);
    q.ExecSQL();
    scope.Commit();
}

namespace {

// The options page as an existing register's row sets it.
TOpcoesAdicionais LeOpcoesDoCaixa(platform::db::Transaction& t, int codEmp, int codCai) {
    TOpcoesAdicionais o;
    const auto r = platform::db::QueryRow(
        t,
        "SELECT COALESCE(CASAS_DECIMAIS, 2) AS Q, COALESCE(CASAS_DECIMAIS_UNITARIO, 2) AS P, "
        "COALESCE(TRUNCAR_CAI, 'N') AS T, COALESCE(TEF_CAI, 'N') AS TEF, COALESCE(IP_SERVIDOR_TEF, '') AS IP, "
        "COALESCE(ID_LOJA_TEF, '') AS L FROM CAIXA WHERE COD_EMP = :E AND COD_CAI = :C",
        {{"E", codEmp}, {"C", codCai}});
    if (!r) return o;
    // The page offers 2 or 3 decimals; another count shows as the nearer one.
    o.CasasQuantidade = (*r)["Q"].AsInteger() >= 3 ? 1 : 0;
    o.CasasPreco = (*r)["P"].AsInteger() >= 3 ? 1 : 0;
    o.Truncar = util::Trim((*r)["T"].AsString()) == "S";
    if (util::Trim((*r)["TEF"].AsString()) == "S") o.Tef = util::Trim((*r)["L"].AsString()) == "1" ? 2 : 1;
    o.IpTef = util::Trim((*r)["IP"].AsString());
    return o;
}

}  // namespace

bool TConfiguradorEstacao::GravaCaixa(int codEmp, int codCai) {
    if (!Conectado()) throw std::runtime_error("Não conectado ao servidor");
    platform::db::Database& db = *server_;
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    q.SetSQL("SELECT COUNT(*) FROM CAIXA WHERE COD_EMP = :E AND COD_CAI = :C");
    q.ParamByName("E").SetAsInteger(codEmp);
    q.ParamByName("C").SetAsInteger(codCai);
    q.Open();
    const bool existe = q.Fields(0).AsInteger() > 0;
    q.Close();
    if (existe && !(Pergunta && Pergunta(Perfil.CaixaExiste))) {
        scope.Commit();
        return false;
    }
    // One register per NFC-e series: a new register takes a free one, an
    // existing one keeps its own unless another register issues in it.
    int serie = existe ? common::SerieDoCaixa(db.DefaultTransaction(), codEmp, codCai)
                       : common::SerieLivre(db.DefaultTransaction(), codEmp, codCai);
    if (const common::OutroCaixaDaSerie outro = common::OutroCaixaNaSerie(db.DefaultTransaction(), codEmp, codCai, serie);
        outro.caixa) {
        scope.Commit();
        throw TSerieEmUso(common::TextoSerieEmUso(serie, outro));
    }
    OpcoesDoCaixa.reset();
    if (existe) {
        // The register's settings stay as they are: only its name and this
        // station's local database are the configurator's.
        OpcoesDoCaixa = LeOpcoesDoCaixa(db.DefaultTransaction(), codEmp, codCai);
        // Its local database where it names one: the default is a Windows path of this program's.
        q.SetSQL("UPDATE CAIXA SET DESC_CAI = :D, CAMINHO_BANCO = COALESCE(NULLIF(TRIM(CAMINHO_BANCO), ''), :B) "
                 "WHERE COD_CAI = :C AND COD_EMP = :E");
    } else {
        q.SetSQL(
            "INSERT INTO CAIXA (COD_CAI, COD_EMP, TAMANHO_DESC_CUPOM, DESC_CAI, INDICE_GAVETA, INDICE_BALANCA, "
            "CASAS_DECIMAIS, CASAS_DECIMAIS_UNITARIO, TRUNCAR_CAI, IMPRIMIR_COMPROVANTE_ECF, ECF_MFD, TEF_CAI, "
            "CAMINHO_BANCO, EXPORTAR_DADOS, INDICE_GER_OS, INDICE_GER_ORCAMENTO, INDICE_GER_MESA, INTERVALO_RECEBE, "
            "INTERVALO_TRANSMITE, DIAS_ATUALIZACAO_PAF, CORTA_PAPEL) VALUES (:C, :E, 29, :D, 3, 0, 3, 2, 'S', 'S', 'S', "
            "'N', :B, 'S', '1', '1', '1', 3, 3, 5, 'N')");
    }
    q.ParamByName("C").SetAsInteger(codCai);
    q.ParamByName("E").SetAsInteger(codEmp);
    q.ParamByName("D").SetAsString(DescricaoCaixa(codCai));
    q.ParamByName("B").SetAsString(PCNomeRede + ":" + Perfil.CaminhoBancoCaixa);
    q.ExecSQL();
    if (!existe) {
        q.SetSQL("UPDATE CAIXA SET NFCE_SERIE = :S WHERE COD_CAI = :C AND COD_EMP = :E");
        q.ParamByName("S").SetAsInteger(serie);
        q.ParamByName("C").SetAsInteger(codCai);
        q.ParamByName("E").SetAsInteger(codEmp);
        q.ExecSQL();
    }
    if (Perfil.LimpaCertificado) {
        q.SetSQL("UPDATE PARAMETROS SET CAMINHO_CERTIFICADO = '' WHERE COD_EMP = :E");
        q.ParamByName("E").SetAsInteger(codEmp);
        q.ExecSQL();
    }
    CodigoCaixa = codCai;
    CodigoEmpresa = codEmp;
    GravaInis(Servidor, codEmp, codCai);
    scope.Commit();
    // The NFC-e data go on the saved rows, in their own unit of work.
    if (ConfiguraNFCe) ConfiguraNFCe(db, codEmp, codCai);
    return true;
}

void TConfiguradorEstacao::GravaInis(const std::string& servidor, int empresa, int caixa) {
    const std::string banco = NomeDoBanco(servidor);
    sys::TIniFile paf(Ini(pasta_, kPafEcf));
    paf.WriteString(kLocal, "CaminhoBancoPAF", Perfil.CaminhoBancoPAF);
    paf.WriteString(kLocal, "CaminhoBancoServer", banco);
    paf.WriteString(kLocal, "Empresa", std::to_string(empresa));
    paf.WriteString(kLocal, "Caixa", std::to_string(caixa));
    paf.WriteString(kLocal, "OFFLINE", Perfil.Offline);
    sys::TIniFile dovu(Ini(pasta_, kDovuzazodav));
    dovu.WriteString(kLocal, "CaminhoBanco", banco);
    // "." is this machine's database: no server beside the name, which carries the station's own when it has one.
    const std::string nome = util::Trim(servidor);
    dovu.WriteString(kLocal, "SERVIDOR", nome == "." ? "" : nome);
}

bool TConfiguradorEstacao::ConfiguraImpressora(const std::string& marca, const std::string& modelo) {
    if (!Conectado() || CodigoCaixa == 0) throw std::runtime_error("Caixa não configurado");
    if (Progresso) Progresso("Buscando porta da Impresora");
    if (ECF.Ativo()) ECF.Desativar();
    ECF.SetModelo(static_cast<ecf::TOrviECFModelo>(RetornaMarca("NAO FISCAL")));
    if (auto* nf = dynamic_cast<ecf::TOrviECFNaoFiscal*>(&ECF.ECF())) nf->SetNomeArqINI(pasta_ + "OrviECF001.INI");
    IdentificaEmpresaNaImpressora();
    ECF.ECF().Mensagens = Mensagens;
    ECF.Device().SetPorta(pasta_ + kArquivoECF);
    ECF.Device().SetBaud(115200);
    ECF.Ativar();
    if (!ECF.Ativo()) return false;
    ProgramaTabelasDoCaixa();
    ECFModelo = RetornaMarca("NAO FISCAL");
    ECFPorta = kArquivoECF;  // the program resolves it in its folder
    LeImpressora(marca, modelo);
    return true;
}

namespace {

// "11222333000181" as "11.222.333/0001-81" (a CPF's 11 digits likewise); any other text as it is.
std::string ComMascara(const std::string& documento) {
    const std::string d = util::OnlyNumbers(documento);
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
    if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
    return util::Trim(documento);
}

}  // namespace

void TConfiguradorEstacao::IdentificaEmpresaNaImpressora() {
    auto* nf = dynamic_cast<ecf::TOrviECFNaoFiscal*>(&ECF.ECF());
    if (!nf) return;
    // Else the register would take the emulator's sample CNPJ and IE for its own.
    const auto e = platform::db::QueryRow(
        *server_,
        "SELECT FANTASIA_EMP, END_EMP, NUMERO_EMP, BAI_EMP, CID_EMP, EST_EMP, CEP_EMP, CNPJ_EMP, INSC_EMP FROM EMPRESA "
        "WHERE COD_EMP = :E",
        {{"E", CodigoEmpresa}});
    if (!e) return;
    auto c = [&e](const char* n) { return (*e)[n].AsString(); };
    nf->IdentificaLoja({c("FANTASIA_EMP"), c("END_EMP") + ", " + c("NUMERO_EMP") + " - " + c("BAI_EMP"),
                        c("CID_EMP") + " - " + c("EST_EMP") + " - " + c("CEP_EMP"),
                        "CNPJ: " + c("CNPJ_EMP") + "   IE: " + c("INSC_EMP")},
                       ComMascara(c("CNPJ_EMP")), util::Trim(c("INSC_EMP")));
}

void TConfiguradorEstacao::ProgramaTabelasDoCaixa() {
    // The printer step reads the register's tables back from the printer: a receipt printer
    // holds what it is given, so it is given what the register already sells with.
    platform::db::Database& t = *server_;
    const platform::db::Binds p{{"E", CodigoEmpresa}, {"C", CodigoCaixa}};
    for (const auto& r : platform::db::QueryRows(
             t,
             "SELECT G.ALIQUOTA_GRP, MAX(G.ICMS_SERVICO_GRP), MIN(I.INDICE_R03) FROM INDICE_ECF I JOIN GRUPO_ICMS G ON "
             "G.COD_GRP = I.COD_GRP WHERE I.COD_EMP = :E AND I.COD_CAI = :C AND G.ALIQUOTA_GRP > 0 "
             "GROUP BY G.ALIQUOTA_GRP, G.ICMS_SERVICO_GRP ORDER BY 3",
             p))
        ECF.ProgramaAliquota(r.At(0).AsFloat(), util::Trim(r.At(1).AsString()) == "S" ? 'S' : 'T');
    for (const auto& r : platform::db::QueryRows(
             t,
             "SELECT COALESCE(NULLIF(TRIM(I.DESCRICAO_ECF), ''), F.DESCRICAO) FROM INDICE_FORMA_PAGAMENTO I JOIN "
             "FORMAS_PAGAMENTO F ON F.CODIGO = I.COD_FORMA WHERE I.COD_EMP = :E AND I.COD_CAIXA = :C ORDER BY I.INDICE",
             p)) {
        std::string descricao = util::Trim(r.At(0).AsString());
        if (!descricao.empty()) ECF.ProgramaFormaPagamento(descricao, true);
    }
}

void TConfiguradorEstacao::LeImpressora(const std::string& marca, const std::string& modelo,
                                        const std::string& numeroOrdem) {
    if (!Conectado() || CodigoCaixa == 0) throw std::runtime_error("Caixa não configurado");
    if (Progresso) Progresso("Lendo Aliquotas...");
    GravaAliquotas();
    if (Progresso) Progresso("Lendo Formas de Pagamento...");
    GravaFormaPagamento();
    ECFNumSerie = ECF.NumSerie();
    ECFGT = ECF.GrandeTotal();
    ECFCro = ECF.NumCRO();
    ECFNumeroOrdem = numeroOrdem.empty() ? ECF.NumECF() : numeroOrdem;
    ECFMemoriaAdicional = ECF.MFAdicional();
    ECFVesaoSB = ECF.NumVersao();
    ECFInscEstadual = ECF.IE();
    ECFCNPJ = ECF.CNPJ();
    const sys::TDateTime sb = ECF.DataHoraSB();
    ECFDataSB = sys::FormatDateTime("dd/mm/yyyy", sb);
    ECFHoraSB = sys::FormatDateTime("hh:nn:ss", sb);
    ECFTipoECF = "ECF-IF";
    ECFMarcaECF = marca;
    ECFModeloStr = modelo;
    GravaDadosCaixa();
}

void TConfiguradorEstacao::LimpaGruposEScripts() {
    if (!Conectado()) throw std::runtime_error("Não conectado ao servidor");
    platform::db::Database& db = *server_;
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    // A product's tax would point nowhere.
    q.SetSQL("SELECT COUNT(*) FROM PRODUTO P WHERE EXISTS (SELECT 1 FROM GRUPO_ICMS G WHERE G.COD_GRP IN "
             "(P.ICMS_CONT_EST, P.ICMS_CF_EST, P.ICMS_CONT_FORA, P.ICMS_CF_FORA))");
    q.Open();
    const int produtos = q.Fields(0).AsInteger();
    q.Close();
    if (produtos > 0)
        throw std::runtime_error("Existem " + std::to_string(produtos) +
                                 " produtos usando os grupos de ICMS. A base de dados não foi limpa.");
    for (const char* sql : {"delete from GRUPO_ICMS", "delete from SCRIPTS_CAIXAS", "delete from SCRIPTS_REPLICA_CAIXA"}) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    scope.Commit();
}

int TConfiguradorEstacao::BuscaGrupoICMS(const std::string& tipo, const std::string& serv, double aliquota) {
    platform::db::Database& db = *server_;
    Query q(db);
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        {
            TransactionScope scope(db.DefaultTransaction());
            q.SetSQL("SELECT FIRST 1 COD_GRP FROM GRUPO_ICMS WHERE ALIQUOTA_GRP = :A AND TRIM(TIPO_GRP) = :T "
                     "AND ICMS_SERVICO_GRP = :S ORDER BY COD_GRP");
            q.ParamByName("A").SetAsFloat(aliquota);
            q.ParamByName("T").SetAsString(tipo);
            q.ParamByName("S").SetAsString(serv);
            q.Open();
            const int cod = q.Eof() ? 0 : q.FieldByName("COD_GRP").AsInteger();
            q.Close();
            scope.Commit();
            if (cod != 0) return cod;
        }
        if (tentativa == 1) break;
        TransactionScope scope(db.DefaultTransaction());
        q.SetSQL("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ALIQUOTA_GRP, TIPO_GRP, CST, ICMS_SERVICO_GRP, ECF) "
                 "SELECT COALESCE(MAX(COD_GRP), 0) + 1, :N, :A, :T, :C, :S, 'S' FROM GRUPO_ICMS");
        q.ParamByName("N").SetAsString(NomeGrupoICMS(tipo, serv, aliquota));
        q.ParamByName("A").SetAsFloat(aliquota);
        q.ParamByName("T").SetAsString(tipo);
        q.ParamByName("C").SetAsString(CstGrupoICMS(tipo));
        q.ParamByName("S").SetAsString(serv);
        q.ExecSQL();
        scope.Commit();
    }
    throw std::runtime_error("Grupo de ICMS não encontrado: " + tipo);
}

void TConfiguradorEstacao::GravaIndiceCaixa(int codEmp, int codCai, int codGrp, const std::string& indiceECF,
                                            const std::string& indiceR03) {
    platform::db::Database& db = *server_;
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    q.SetSQL("UPDATE OR INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF, INDICE_R03) "
             "VALUES (:C, :E, :G, :I, :R) MATCHING (COD_CAI, COD_EMP, COD_GRP)");
    q.ParamByName("C").SetAsInteger(codCai);
    q.ParamByName("E").SetAsInteger(codEmp);
    q.ParamByName("G").SetAsInteger(codGrp);
    q.ParamByName("I").SetAsString(indiceECF);
    q.ParamByName("R").SetAsString(indiceR03);
    q.ExecSQL();
    scope.Commit();
}

void TConfiguradorEstacao::GravaAliquotas() {
    platform::db::Database& db = *server_;
    {
        TransactionScope scope(db.DefaultTransaction());
        Query q(db);
        q.SetSQL("DELETE FROM INDICE_ECF WHERE COD_CAI = :C AND COD_EMP = :E");
        q.ParamByName("C").SetAsInteger(CodigoCaixa);
        q.ParamByName("E").SetAsInteger(CodigoEmpresa);
        q.ExecSQL();
        scope.Commit();
    }
    for (const char* serv : {"I", "S"})
        for (const TTotalizadorFixo& t : TotalizadoresFixos(serv))
            GravaIndiceCaixa(CodigoEmpresa, CodigoCaixa, BuscaGrupoICMS(t.Tipo, serv, 0), t.IndiceECF, t.IndiceR03);
    ECF.CarregaAliquotas();
    for (const auto& a : ECF.Aliquotas()) {
        // FF, II, NN and the like carry no rate: the fixed totalizers above.
        if (a->Aliquota <= 0) continue;
        const char tipo = a->Tipo();
        const int grupo = BuscaGrupoICMS("TRI", tipo == 'T' ? "I" : "S", a->Aliquota);
        GravaIndiceCaixa(CodigoEmpresa, CodigoCaixa, grupo, IndiceECFAliquota(a->Aliquota, tipo),
                         IndiceR03Aliquota(a->Sequencia, tipo, a->Aliquota));
    }
}

void TConfiguradorEstacao::GravaFormaPagamento() {
    platform::db::Database& db = *server_;
    TransactionScope scope(db.DefaultTransaction());
    Query u(db);
    u.SetSQL("DELETE FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = :C AND COD_EMP = :E");
    u.ParamByName("C").SetAsInteger(CodigoCaixa);
    u.ParamByName("E").SetAsInteger(CodigoEmpresa);
    u.ExecSQL();
    GravaIndicesFormas(db, ECF, CodigoCaixa, CodigoEmpresa);
    scope.Commit();
}

void GravaIndicesFormas(platform::db::Database& db, ecf::TOrviECF& impressora, int caixa, int empresa) {
    impressora.CarregaFormasPagamento();
    Query q(db), u(db);
    for (const auto& f : impressora.FormasPagamento()) {
        const std::string descricao = util::Trim(f->Descricao);
        if (descricao.empty()) continue;
        q.SetSQL("SELECT FIRST 1 CODIGO FROM FORMAS_PAGAMENTO WHERE UPPER(DESCRICAO) LIKE :D ORDER BY CODIGO");
        q.ParamByName("D").SetAsString("%" + util::UpperCase(descricao) + "%");
        q.Open();
        const int codigo = q.Eof() ? 0 : q.FieldByName("CODIGO").AsInteger();
        q.Close();
        if (codigo == 0) continue;
        u.SetSQL("UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE, DESCRICAO_ECF) "
                 "VALUES (:C, :E, :F, :I, :D) MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)");
        u.ParamByName("C").SetAsInteger(caixa);
        u.ParamByName("E").SetAsInteger(empresa);
        u.ParamByName("F").SetAsInteger(codigo);
        u.ParamByName("I").SetAsString(util::Trim(f->Indice));
        u.ParamByName("D").SetAsString(util::Copy(descricao, 1, 20));
        u.ExecSQL();
    }
}

void TConfiguradorEstacao::GravaDadosCaixa() {
    platform::db::Database& db = *server_;
    std::string codigoNacional;
    if (Catalogo.Aberto()) codigoNacional = Catalogo.CodigoNacional(ECFMarcaECF, ECFModeloStr, ECFVesaoSB);
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    q.SetSQL("UPDATE CAIXA SET R01_NUMERO_SERIE = :S, R01_NUMERO_USUARIO = :U, R01_MF_ADICIONAL = :M, "
             "R01_TIPO_ECF = :T, R01_MARCA_ECF = :MA, R01_MODELO_ECF = :MO, R01_VERSAO_SB = :V, R01_IE_USUARIO = :IE, "
             "R01_CNPJ_USUARIO = :CN, R01_DATAHORA_SB = :DH, CODIGO_NACIONAL_IDENTIFICACAO = :CNI "
             "WHERE COD_CAI = :C AND COD_EMP = :E");
    q.ParamByName("S").SetAsString(util::Trim(ECFNumSerie));
    q.ParamByName("U").SetAsInteger(sys::StrToIntDef(util::Trim(ECFNumeroOrdem), 0));
    q.ParamByName("M").SetAsString(util::Copy(util::Trim(ECFMemoriaAdicional), 1, 1));
    q.ParamByName("T").SetAsString(ECFTipoECF);
    q.ParamByName("MA").SetAsString(util::Copy(ECFMarcaECF, 1, 20));
    q.ParamByName("MO").SetAsString(util::Copy(ECFModeloStr, 1, 20));
    q.ParamByName("V").SetAsString(util::Copy(util::Trim(ECFVesaoSB), 1, 10));
    q.ParamByName("IE").SetAsString(util::Copy(RetiraMascaraCompleta(ECFInscEstadual), 1, 14));
    q.ParamByName("CN").SetAsString(util::Copy(RetiraMascaraCompleta(ECFCNPJ), 1, 14));
    sys::TDateTime dh = 0;
    if (sys::TryStrToDateTime(ECFDataSB + " " + ECFHoraSB, dh)) q.ParamByName("DH").SetAsDateTime(dh);
    else q.ParamByName("DH").Clear();
    q.ParamByName("CNI").SetAsString(util::Copy(codigoNacional, 1, 6));
    q.ParamByName("C").SetAsInteger(CodigoCaixa);
    q.ParamByName("E").SetAsInteger(CodigoEmpresa);
    q.ExecSQL();
    scope.Commit();
}

std::string TConfiguradorEstacao::Conclui(const TOpcoesAdicionais& o) {
    if (!Conectado() || CodigoCaixa == 0) throw std::runtime_error("Caixa não configurado");
    platform::db::Database& db = *server_;
    {
        // On an existing register only what the user changed on the page.
        const TOpcoesAdicionais* antes = OpcoesDoCaixa ? &*OpcoesDoCaixa : nullptr;
        const bool quantidade = !antes || antes->CasasQuantidade != o.CasasQuantidade;
        const bool preco = !antes || antes->CasasPreco != o.CasasPreco;
        const bool truncar = o.GravaTruncar && (!antes || antes->Truncar != o.Truncar);
        const bool tef = !antes || antes->Tef != o.Tef || (o.Tef == 1 && util::Trim(antes->IpTef) != util::Trim(o.IpTef));
        std::string campos;
        auto campo = [&](bool muda, const char* texto) {
            if (muda) campos += (campos.empty() ? "" : ", ") + std::string(texto);
        };
        campo(quantidade, "CASAS_DECIMAIS = :Q");
        campo(preco, "CASAS_DECIMAIS_UNITARIO = :P");
        campo(truncar, "TRUNCAR_CAI = :T");
        campo(tef, "TEF_CAI = :TEF, IP_SERVIDOR_TEF = :IP, ID_LOJA_TEF = :L, ID_TERMINAL_TEF = ''");
        if (!campos.empty()) {
            TransactionScope scope(db.DefaultTransaction());
            Query q(db);
            q.SetSQL("UPDATE CAIXA SET " + campos + " WHERE COD_CAI = :C AND COD_EMP = :E");
            if (quantidade) q.ParamByName("Q").SetAsInteger(o.CasasQuantidade + 2);
            if (preco) q.ParamByName("P").SetAsInteger(o.CasasPreco + 2);
            if (truncar) q.ParamByName("T").SetAsString(Flag(o.Truncar));
            if (tef) {
                q.ParamByName("TEF").SetAsString(o.Tef == 0 ? "N" : "S");
                q.ParamByName("IP").SetAsString(o.Tef == 1 ? util::Copy(util::Trim(o.IpTef), 1, 15) : "");
                q.ParamByName("L").SetAsString(o.Tef == 1 ? "6" : o.Tef == 2 ? "1" : "");
            }
            q.ParamByName("C").SetAsInteger(CodigoCaixa);
            q.ParamByName("E").SetAsInteger(CodigoEmpresa);
            q.ExecSQL();
            scope.Commit();
        }
    }

    // The auxiliary file, keyed and signed with the installation's keys.
    const TSoftwareHouse sh = LeSoftwareHouse(pasta_);
    // PafEcf.ini's keys override the program's own identity.
    TIdentidadePAF padrao;
    padrao.VersaoER = VersaoERPadrao;
    padrao.PrincipalExe = PrincipalExePadrao;
    const TIdentidadePAF ident = LeIdentidadePAF(pasta_, padrao);
    const std::string chaves = sys::FindFileNoCase(pasta_, "paf_chaves.ini");
    if (!sys::FileExists(chaves)) throw std::runtime_error("Chaves do PAF-ECF não encontradas: " + chaves);
    fiscal::paf::TOrviAAC aac;
    fiscal::paf::TOrviPAF pafw;
    fiscal::paf::TOrviEAD& ead = pafw.GetOrviEAD();
    fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(chaves), aac, ead);
    aac.SetNomeArquivoAux(pasta_ + kArquivoAuxiliar);
    auto& id = aac.IdentPAF();
    id.NumeroLaudo = sh.Laudo;
    id.VersaoER = ident.VersaoER;
    id.Empresa.RazaoSocial = sh.RazaoSocial;
    id.Empresa.SetCNPJ(sh.CNPJ);
    id.Empresa.SetIE(sh.IE);
    id.Empresa.SetIM(sh.IM);
    id.Empresa.Cep = sh.Cep;
    id.Empresa.Cidade = sh.Cidade;
    id.Empresa.Contato = sh.Contato;
    id.Empresa.Email = sh.Email;
    id.Empresa.Endereco = sh.Endereco;
    id.Empresa.Telefone = sh.Telefone;
    id.Empresa.Uf = sh.Uf;
    auto& p = id.Paf;
    p.Nome = "MVPDV";
    p.SetVersao(o.Versao);
    const std::string principal = sys::FindFileNoCase(pasta_, ident.PrincipalExe);
    if (!sys::FileExists(principal)) throw std::runtime_error("Arquivo não encontrado: " + principal);
    const std::string md5Principal = ead.MD5FromFile(principal);
    p.PrincipalExe.SetNome(ident.PrincipalExe);
    p.PrincipalExe.SetMD5(md5Principal);
    p.Linguagem = sh.Linguagem;
    p.BancoDados = "Firebird 2.1";
    p.SistemaOperacional = "Windows XP ou Sup.";
    p.TipoFuncionamento = fiscal::paf::TOrviPAFTipoFuncionamento::tpfParametrizavel;
    p.TipoDesenvolvimento = fiscal::paf::TOrviPAFTipoDesenvolvimento::tpdComercializavel;
    p.IntegracaoPAFECF = fiscal::paf::TOrviPAFTipoIntegracao::tpiRetaguarda;
    p.RealizaPreVenda = true;
    p.RealizaDAVECF = !o.DavA4;
    p.RealizaDAVNaoFiscal = o.DavA4;
    p.RealizaDAVOS = false;
    p.DAVConfAnexoII = o.DavA4;
    p.RealizaLancamentoMesa = o.Restaurante;
    p.IndiceTecnicoProd = true;
    p.BarSimilarECFRestaurante = false;
    p.BarSimilarECFComum = o.Restaurante;
    p.BarSimilarBalanca = false;
    p.UsaImpressoraNaoFiscal = false;
    p.DAVDiscrFormula = false;
    p.TransportePassageiro = false;
    p.TrocoEmCartao = o.TrocoCartao;
    p.TotalizaValoresLista = false;
    p.TransfPreVenda = false;
    p.TransfDAV = false;
    p.RecompoeGT = false;
    p.CupomMania = o.CupomMania;
    p.MinasLegal = o.MinasLegal;
    p.ParaibaLegal = o.ParaibaLegal;
    p.EmitePED = !o.NotaConcomitante;
    p.PerfilRequisitos = "W/X/Y/Z";
    p.ImpedeVendaVlrZero = p.AcumulaVolumeDiario = p.ArmazenaEncerranteIniFinal = p.EmiteContrEncerrAposREDZLEIX =
        p.IntegradoComBombas = p.CriaAbastDivergEncerrante = p.CadastroPlacaBomba = false;
    id.ECFsAutorizados.Clear();
    fiscal::paf::TOrviAACECF* a = id.ECFsAutorizados.New();
    a->NumeroSerie = util::Trim(ECFNumSerie);
    a->CRO = sys::StrToIntDef(util::Trim(ECFCro), 0);
    a->SetValorGT(ECFGT);
    a->DtHrAtualizado = sys::Now();

    // The list of authenticated files: N1, N2, the main program, N9, signed.
    auto& n = pafw.PAF_N;
    n.LimpaRegistros();
    n.RegistroN1.CNPJ = id.Empresa.CNPJ();
    n.RegistroN1.IE = id.Empresa.IE();
    n.RegistroN1.IM = id.Empresa.IM();
    n.RegistroN1.UF = sh.Uf;
    n.RegistroN1.RAZAOSOCIAL = util::RemoveAccents(sh.RazaoSocial);
    n.RegistroN2.LAUDO = sh.Laudo;
    n.RegistroN2.NOME = "MVPDV";
    n.RegistroN2.VERSAO = RetiraPonto(o.Versao);
    auto* n3 = n.RegistroN3.New();
    n3->NOME_ARQUIVO = ident.PrincipalExe;
    n3->MD5 = md5Principal;
    pafw.SetPath(pasta_);
    const std::string lista = pasta_ + "MVPDvGen.txt";
    if (!pafw.SaveToFile_N(lista)) throw std::runtime_error("Não foi possível gravar o arquivo " + lista);
    id.ArquivoListaAutenticados.SetNome("MVPDvGen.txt");
    id.ArquivoListaAutenticados.SetMD5(ead.MD5FromFile(lista));
    // The marker goes last: a station whose files failed is not configured.
    aac.SalvarArquivo();

    sys::TIniFile ini(Ini(pasta_, kPafEcf));
    ini.WriteString("ECF", "MODELO", std::to_string(ECFModelo));
    ini.WriteString("ECF", "PORTA", ECFPorta);
    ini.WriteString("ECF", "TIMEOUT", "3");
    ini.WriteString("ECF", "INTERVALO", "100");
    ini.WriteString("ECF", "LINHAS", "0");
    ini.WriteString("ECF", "VELOCIDADE", ECF.Device().ParamsString());
    const std::string letras = Flag(o.DavA4) + Flag(o.CupomMania) + Flag(o.MinasLegal);
    const std::string chave = sys::TIniFile(Ini(pasta_, kDovuzazodav)).ReadString(kLocal, "CHAVE_PARAMETROS");
    if (chave.empty()) {
        ini.WriteString("OUTROS", "PARAMETROS", letras);
        ini.DeleteKey("OUTROS", "STRING");
    } else {
        ini.WriteString("OUTROS", "STRING", Criptografa(letras, chave));
        ini.DeleteKey("OUTROS", "PARAMETROS");
    }
    return lista;
}

void TConfiguradorEstacao::CorrigeGT(const std::string& versao) {
    sys::TIniFile ini(Ini(pasta_, kPafEcf));
    ECFModelo = ini.ReadInteger("ECF", "MODELO", -1);
    ECFPorta = util::Trim(ini.ReadString("ECF", "PORTA"));
    ECFVelocidade = util::Trim(ini.ReadString("ECF", "VELOCIDADE"));
    if (ECFModelo < 0 || ECFPorta.empty() || ECFVelocidade.empty()) throw std::runtime_error("ECF não configurada");
    const std::string chaves = sys::FindFileNoCase(pasta_, "paf_chaves.ini");
    fiscal::paf::TOrviAAC aac;
    fiscal::paf::TOrviEAD ead;
    try {
        fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(chaves), aac, ead);
        aac.SetNomeArquivoAux(sys::FindFileNoCase(pasta_, kArquivoAuxiliar));
        aac.AbrirArquivo();
    } catch (const std::exception&) {
        throw std::runtime_error("Erro arquivo Auxiliar");
    }
    try {
        if (ECF.Ativo()) ECF.Desativar();
        ECF.SetModelo(static_cast<ecf::TOrviECFModelo>(ECFModelo));
        if (auto* nf = dynamic_cast<ecf::TOrviECFNaoFiscal*>(&ECF.ECF())) nf->SetNomeArqINI(pasta_ + "OrviECF001.INI");
    ECF.ECF().Mensagens = Mensagens;
        // A file port named without a folder is the program folder's.
        const bool arquivoLocal = ECFPorta.find('/') == std::string::npos && sys::FileExists(pasta_ + ECFPorta);
        ECF.Device().SetPorta(arquivoLocal ? pasta_ + ECFPorta : ECFPorta);
        ECF.Device().SetParamsString(ECFVelocidade);
        aac.IdentPAF().Paf.SetVersao(versao);
        if (Progresso) Progresso("Lendo Impressora...");
        ECF.Ativar();
        const std::string serie = util::Trim(ECF.NumSerie());
        const double gt = ECF.GrandeTotal();
        const int cro = sys::StrToIntDef(util::Trim(ECF.NumCRO()), 0);
        auto& lista = aac.IdentPAF().ECFsAutorizados;
        lista.Clear();
        fiscal::paf::TOrviAACECF* a = lista.New();
        a->NumeroSerie = serie;
        a->CRO = cro;
        a->SetValorGT(gt);
        a->DtHrAtualizado = sys::Now();
        aac.SalvarArquivo();
        ECF.Desativar();
    } catch (const std::exception&) {
        if (ECF.Ativo()) ECF.Desativar();
        throw std::runtime_error("Erro ao inciar Impressora");
    }
}

}  // namespace estacao
