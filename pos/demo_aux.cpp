#include "pos/demo_aux.h"

#include "pos/config/configurador.h"
#include "pos/startup.h"

#include <fiscal/paf/aac.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>

#include <devices/ecf/component/ecf.h>
#include <devices/ecf/emulated/ecfvirtual.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>
#include <random>

namespace pos {

namespace sys = platform::sys;

void PreparaArquivoAuxiliarDemo(const std::string& home) {
    const std::string pasta = sys::IncludeTrailingPathDelimiter(home);
    const std::string arquivoChaves = sys::FindFileNoCase(pasta, "paf_chaves.ini");
    if (!sys::FileExists(arquivoChaves)) {
        fiscal::paf::TOrviPAFChaves chaves;
        std::random_device rd;
        static const char* kAlfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int i = 0; i < 24; ++i) chaves.ChaveAAC += kAlfabeto[rd() % 62];
        fiscal::paf::TOrviEAD ead;
        std::string publica;
        ead.GerarChaves(publica, chaves.ChavePrivadaPadrao);
        fiscal::paf::GravarChavesPAF(chaves, arquivoChaves);
    }
    sys::TIniFile paf(sys::FindFileNoCase(pasta, "PafEcf.ini"));
    if (!paf.ValueExists("OUTROS", "PARAMETROS") && !paf.ValueExists("OUTROS", "STRING"))
        paf.WriteString("OUTROS", "PARAMETROS", "NNN");
    const std::string aux = sys::FindFileNoCase(pasta, kArquivoAuxiliar);
    if (sys::FileExists(aux)) return;
    fiscal::paf::TOrviAAC aac;
    fiscal::paf::TOrviEAD ead;
    fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(arquivoChaves), aac, ead);
    aac.SetNomeArquivoAux(aux);
    aac.IdentPAF().Empresa.SetCNPJ("11222333000181");
    aac.IdentPAF().Empresa.RazaoSocial = "DEMONSTRACAO";
    aac.IdentPAF().Paf.Nome = "MVNFCe";
    aac.IdentPAF().Paf.SetVersao(kVersaoPrograma);
    aac.SalvarArquivo();
}

namespace {

namespace ecf = devices::ecf;
namespace util = platform::util;
using platform::db::Query;

constexpr int kModeloVirtual = static_cast<int>(ecf::TOrviECFModelo::ecfECFVirtual);

void WriteIfMissing(sys::TIniFile& ini, const char* secao, const char* chave, const std::string& valor) {
    if (!ini.ValueExists(secao, chave)) ini.WriteString(secao, chave, valor);
}

// The register's payment forms that go to the printer, in code order, so a
// fresh printer numbers them as the register's indices.
std::vector<std::string> FormasDoCaixa(platform::db::Database& db) {
    std::vector<std::string> r;
    Query q(db);
    q.SetSQL("SELECT F.DESCRICAO FROM FORMAS_PAGAMENTO F JOIN INDICE_FORMA_PAGAMENTO I ON I.COD_FORMA = F.CODIGO "
             "WHERE I.COD_CAIXA = 1 AND I.COD_EMP = 1 AND F.TIPO NOT IN ('TR', 'TV') ORDER BY F.CODIGO");
    q.Open();
    for (; !q.Eof(); q.Next()) r.push_back(util::Copy(util::Trim(q.FieldByName("DESCRICAO").AsString()), 1, 20));
    q.Close();
    return r;
}

// INDICE_ECF of the register from the printer's taxed rates ("18T", as the
// configurator writes it: any printer finds the rate by its value) and
// INDICE_FORMA_PAGAMENTO from its payment forms (the first form whose
// description holds the printer's).
void GravaIndicesDoCaixa(platform::db::Database& db, ecf::TOrviECF& e) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    Query q(db), u(db);
    e.CarregaAliquotas();
    for (const auto& a : e.Aliquotas()) {
        if (a->Aliquota <= 0 || a->Tipo() != 'T') continue;
        const std::string taxa = sys::FormatFloat("0.##", a->Aliquota);
        const std::string r03 = util::PadLeft(a->Indice, 2, '0') + "T" +
                                util::PadLeft(std::to_string(std::lround(a->Aliquota * 100)), 4, '0');
        q.SetSQL("SELECT COD_GRP FROM GRUPO_ICMS WHERE ALIQUOTA_GRP = :A AND COALESCE(ICMS_SERVICO_GRP, 'N') <> 'S'");
        q.ParamByName("A").SetAsFloat(a->Aliquota);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            u.SetSQL("UPDATE OR INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF, INDICE_R03) "
                     "VALUES (1, 1, :G, :I, :R) MATCHING (COD_CAI, COD_EMP, COD_GRP)");
            u.ParamByName("G").SetAsInteger(q.FieldByName("COD_GRP").AsInteger());
            u.ParamByName("I").SetAsString(taxa + "T");
            u.ParamByName("R").SetAsString(r03);
            u.ExecSQL();
        }
        q.Close();
    }
    // The printer was programmed with FormasDoCaixa's names, 20 characters at most.
    config::GravaIndicesFormas(db, e, 1, 1);
    u.SetSQL("UPDATE CAIXA SET R01_NUMERO_SERIE = :S WHERE COD_CAI = 1 AND COD_EMP = 1");
    u.ParamByName("S").SetAsString(util::Trim(e.NumSerie()));
    u.ExecSQL();
    scope.Commit();
}

}  // namespace

void PreparaImpressoraDemo(const std::string& home, platform::db::Database& db) {
    const std::string pasta = sys::IncludeTrailingPathDelimiter(home);
    sys::TIniFile paf(sys::FindFileNoCase(pasta, "PafEcf.ini"));
    WriteIfMissing(paf, "ECF", "MODELO", std::to_string(kModeloVirtual));
    WriteIfMissing(paf, "ECF", "PORTA", "ArquivoECF.txt");
    WriteIfMissing(paf, "ECF", "TIMEOUT", "3");
    WriteIfMissing(paf, "ECF", "INTERVALO", "100");
    WriteIfMissing(paf, "ECF", "LINHAS", "0");
    // A station set up with a real printer is left to its configurator.
    if (paf.ReadInteger("ECF", "MODELO", 0) != kModeloVirtual) return;

    // The printer's state file where the program finds it (orviecf001.ini
    // of the program folder).
    ecf::TOrviECFVirtual virtual_;
    virtual_.SetNomeArqINI(sys::FindFileNoCase(pasta, "orviecf001.ini"));
    ecf::TOrviECF e;
    e.SetECFVirtual(&virtual_);
    e.SetModelo(ecf::TOrviECFModelo::ecfECFVirtual);
    e.Device().SetPorta(pasta + "ArquivoECF.txt");
    e.Ativar();
    e.ProgramaAliquota(18, 'T');
    e.CarregaFormasPagamento();
    for (std::string descricao : FormasDoCaixa(db)) {
        bool tem = false;
        for (const auto& f : e.FormasPagamento()) tem = tem || util::UpperCase(util::Trim(f->Descricao)) == util::UpperCase(descricao);
        if (!tem) e.ProgramaFormaPagamento(descricao, true);
    }
    GravaIndicesDoCaixa(db, e);

    // The printer authorised in the auxiliary file (serial, CRO, grand total).
    const std::string serial = e.NumSerie();
    const int cro = sys::StrToIntDef(util::Trim(e.NumCRO()), 1);
    const double gt = e.GrandeTotal();
    e.Desativar();
    fiscal::paf::TOrviAAC aac;
    fiscal::paf::TOrviEAD ead;
    fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(sys::FindFileNoCase(pasta, "paf_chaves.ini")), aac, ead);
    aac.SetNomeArquivoAux(sys::FindFileNoCase(pasta, kArquivoAuxiliar));
    aac.AbrirArquivo();
    if (!aac.AchaECF(serial)) {
        fiscal::paf::TOrviAACECF* a = aac.IdentPAF().ECFsAutorizados.New();
        a->NumeroSerie = serial;
        a->CRO = cro;
        a->SetValorGT(gt);
        a->DtHrAtualizado = sys::Now();
        aac.SalvarArquivo();
    }
}

void PreparaConfiguradorDemo(const std::string& home) {
    const std::string pasta = sys::IncludeTrailingPathDelimiter(home);
    config::GravaCatalogoPadrao(sys::FindFileNoCase(pasta, "dadosconfig.s3db"));
    sys::TIniFile paf(sys::FindFileNoCase(pasta, "PafEcf.ini"));
    if (!paf.ValueExists("CONFIGURADOR", "SENHA_ADMIN1")) config::GravaSenhaAdmin(pasta, 1, "1234");
    WriteIfMissing(paf, "SOFTWARE_HOUSE", "RAZAO_SOCIAL", "DEMONSTRACAO");
    WriteIfMissing(paf, "SOFTWARE_HOUSE", "CNPJ", "11222333000181");
    if (!paf.ValueExists("CONFIGURADOR", "BANCO_SERVIDOR")) {
        const std::string banco = util::Trim(
            sys::TIniFile(sys::FindFileNoCase(pasta, "dovuzazodav.ini")).ReadString("ConfiguracaoLocal", "CaminhoBanco"));
        if (!banco.empty()) paf.WriteString("CONFIGURADOR", "BANCO_SERVIDOR", platform::db::ParseDatabaseName(banco).path);
    }
}

}  // namespace pos
