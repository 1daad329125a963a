#include "backoffice/finance/retorno.h"

#include <boleto/bancos.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cctype>
#include <fstream>
#include <iterator>

namespace backoffice::finance {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

std::string SoDigitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) r += c;
    return r;
}

std::optional<long long> NossoNumeroInteiro(std::string_view s) {
    const std::string t = Trim(std::string(s));
    if (t.empty()) return std::nullopt;
    long long v = 0;
    std::size_t significativos = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        if (v == 0 && c == '0') continue;
        if (++significativos > 18) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string NomeBackupRetorno(TDateTime agora) {
    return "Importado" + sys::FormatDateTime("ddmmyy", agora) + sys::FormatDateTime("hhnnss", agora) + ".ret";
}

std::string MensagemOutroCedente(const std::string& cnpjArquivo, const std::string& cnpjCedente) {
    return std::string(kArquivoOutroCedente) + "\nCnpj retorno : " + cnpjArquivo + "\nCnpj Cedente : " + cnpjCedente;
}

namespace {

std::optional<std::string> LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) return std::nullopt;
    std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return s;
}

}  // namespace

std::string MoveParaBackups(const std::string& arquivo, TDateTime agora) {
    const auto conteudo = LeArquivo(arquivo);
    if (!conteudo) throw ErroFinanceiro("Não foi possível ler o arquivo " + arquivo);
    const std::string pasta = sys::ExtractFilePath(arquivo) + "backups/";
    if (!sys::DirectoryExists(pasta) && !sys::ForceDirectories(pasta))
        throw ErroFinanceiro("Não foi possível criar a pasta " + pasta);
    const std::string nome = NomeBackupRetorno(agora);
    std::string destino = pasta + nome;
    // Never over an earlier import's copy.
    for (int n = 2; sys::FileExists(destino); ++n)
        destino = pasta + sys::ChangeFileExt(nome, "") + "_" + std::to_string(n) + ".ret";
    if (!sys::WriteFileDurably(destino, *conteudo))
        throw ErroFinanceiro("Não foi possível copiar o arquivo para " + destino);
    const auto copia = LeArquivo(destino);
    if (!copia || *copia != *conteudo) throw ErroFinanceiro("A cópia do arquivo em " + destino + " não confere");
    if (!sys::DeleteFile(arquivo)) throw ErroFinanceiro("Não foi possível apagar o arquivo " + arquivo);
    return destino;
}

std::string RetornoService::PastaRetornos() {
    return Trim(db::QueryString(db_, "SELECT PASTA_RETORNOS FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp_}}));
}

std::multimap<long long, int> RetornoService::BoletosDoCedente(db::Transaction& t, int codCedente) {
    db::Query q(db_, t);
    q.SetSQL("SELECT COD, NOSSO_NUMERO FROM BOLETOS WHERE COD_CEDENTE = :C AND COD_EMP = :E");
    q.ParamByName("C").SetAsInteger(codCedente);
    q.ParamByName("E").SetAsInteger(codEmp_);
    std::multimap<long long, int> r;
    for (q.Open(); !q.Eof(); q.Next())
        if (auto n = NossoNumeroInteiro(q.FieldByName("NOSSO_NUMERO").AsString()))
            r.emplace(*n, q.FieldByName("COD").AsInteger());
    q.Close();
    return r;
}

std::vector<TituloRetorno> RetornoService::Le(int codCedente, boleto::TOrviBoleto& b, const std::string& arquivo) {
    const auto cedente =
        db::QueryRow(db_, "SELECT SACADO_CNPJ FROM BOLETOS_SACADO WHERE COD = :C AND COD_EMP = :E",
                     {{"C", codCedente}, {"E", codEmp_}});
    if (!cedente) throw ErroFinanceiro("Cedente não encontrado");
    const std::string cnpjCedente = Trim(cedente->At(0).AsString());

    b.ListadeBoletos().Clear();
    b.LeCedenteRetorno = true;
    b.DirArqRetorno = sys::ExtractFilePath(arquivo);
    b.NomeArqRetorno = arquivo;
    // The file must name its payee: a number it lacks must not pass as the issuer's own.
    try {
        b.Cedente().SetCNPJCPF("");
    } catch (const std::exception&) {
    }
    {
        // The file carries the bank's own nosso-número width; the issuer's loading may have set
        // another for printing, and a narrower one would cut the last digit (and name another boleto).
        const int largura = boleto::IdentidadeDoBanco(b.Banco().TipoCobranca()).nossoNumero;
        const int anterior = b.Banco().TamanhoMaximoNossoNum();
        struct Restaura {
            boleto::TOrviBanco& banco;
            int largura;
            ~Restaura() { banco.SetTamanhoMaximoNossoNum(largura); }
        } restaura{b.Banco(), anterior};
        if (largura > 0) b.Banco().SetTamanhoMaximoNossoNum(largura);
        b.LerRetorno();
    }
    const std::string cnpjArquivo = b.Cedente().CNPJCPF();
    if (SoDigitos(cnpjArquivo).empty() || SoDigitos(cnpjArquivo) != SoDigitos(cnpjCedente)) {
        b.ListadeBoletos().Clear();
        throw RetornoDeOutroCedente(MensagemOutroCedente(cnpjArquivo, cnpjCedente));
    }

    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    const auto boletos = BoletosDoCedente(t, codCedente);
    t.Commit();
    std::vector<TituloRetorno> r;
    auto& lista = b.ListadeBoletos();
    for (int i = 0; i < lista.Count(); ++i) {
        const boleto::TOrviTitulo& ti = lista[i];
        TituloRetorno x;
        x.nossoNumero = ti.NossoNumero();
        const auto n = NossoNumeroInteiro(x.nossoNumero);
        if (!n) throw ErroFinanceiro("Nosso número inválido no retorno: " + x.nossoNumero);
        x.ocorrencia = ti.OcorrenciaOriginal.Descricao();
        x.dataOcorrencia = ti.DataOcorrencia;
        x.valorDocumento = ti.ValorDocumento();
        x.valorRecebido = ti.ValorRecebido;
        x.encontrado = boletos.count(*n) > 0;
        x.liquidado = ti.OcorrenciaOriginal.Tipo == boleto::toRetornoLiquidado;
        r.push_back(std::move(x));
    }
    return r;
}

int RetornoService::Importa(int codCedente, boleto::TOrviBoleto& b, const std::string& arquivo) {
    int atualizados = 0;
    {
        db::Transaction t(db_);
        db::TransactionScope s(t);
        const auto boletos = BoletosDoCedente(t, codCedente);
        db::Query q(db_, t);
        q.SetSQL("UPDATE BOLETOS SET VALOR_RECEBIDO = :V, DATA_PAGAMENTO = :D WHERE COD = :C");
        auto& lista = b.ListadeBoletos();
        for (int i = 0; i < lista.Count(); ++i) {
            const boleto::TOrviTitulo& ti = lista[i];
            if (ti.OcorrenciaOriginal.Tipo != boleto::toRetornoLiquidado) continue;
            const auto n = NossoNumeroInteiro(ti.NossoNumero());
            if (!n) throw ErroFinanceiro("Nosso número inválido no retorno: " + ti.NossoNumero());
            auto [ini, fim] = boletos.equal_range(*n);
            for (auto it = ini; it != fim; ++it) {
                q.ParamByName("V").SetAsCurrency(ti.ValorRecebido);
                q.ParamByName("D").SetAsDate(sys::DateOf(ti.DataOcorrencia));
                q.ParamByName("C").SetAsInteger(it->second);
                q.ExecSQL();
                atualizados += static_cast<int>(q.RowsAffected());
            }
        }
        s.Commit();
    }
    try {
        MoveParaBackups(arquivo, sys::Now());
    } catch (const std::exception& e) {
        throw RetornoNaoMovido(std::string("Os pagamentos foram gravados, mas o arquivo não foi movido: ") + e.what());
    }
    return atualizados;
}

}  // namespace backoffice::finance
