/*
 * Keeps the products' IBPT rates in step with the downloaded table. BaixaTabelaIBPT fetches the
 * table through the component, proves it by reading it back from a side file and only then swaps
 * it in. AliquotaIBPTNcm answers for one NCM from the file on disk, fetching it first when it is
 * missing. AtualizaIBPT always downloads afresh, then compares every product with the table left
 * open in the component and writes the differences in one transaction.
 */
#include "backoffice/products/ibpt_produtos.h"

#include <common/table_register.h>
#include "backoffice/products/produto_regras.h"

#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>
#include <vector>

namespace backoffice::products {

using platform::util::Trim;

namespace {
// Compares rates as whole hundredths, so binary noise does not count as a change: 1.15 * 100 gives
// 114.999..., which rounds to 115.
long long Centavos(double v) { return std::llround(v * 100.0); }
std::string Arquivo(const std::string& pasta) { return platform::sys::IncludeTrailingPathDelimiter(pasta) + "tabela.csv"; }
}  // namespace

std::string EnderecoTabelaIBPT() {
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "configlocal.ini"));
    return Trim(ini.ReadString("IBPT", "URLDownload"));
}

void BaixaTabelaIBPT(TOrviIBPTax& ibpt, const std::string& pasta) {
    ibpt.DownloadTabela();
    const std::string novo = Arquivo(pasta) + ".novo";
    // The side file takes the new text first, so a failed write or parse never touches the table
    // in use.
    ibpt.SalvarArquivo(novo);
    bool ok = false;
    try {
        // Reading the saved file back checks what reached the disk and leaves the component
        // holding exactly that content.
        ok = ibpt.AbrirTabela(novo);
    } catch (...) {
        platform::sys::DeleteFile(novo);
        throw;
    }
    if (!ok) {
        platform::sys::DeleteFile(novo);
        throw EOrviIBPTax(kIbptSemItens);
    }
    if (!platform::sys::ReplaceFileDurably(novo, Arquivo(pasta)))
        throw EOrviIBPTax("Erro ao gravar o arquivo " + Arquivo(pasta));
}

std::optional<std::string> AliquotaIBPTNcm(TOrviIBPTax& ibpt, const std::string& pasta, const std::string& ncm) {
    try {
        if (!platform::sys::FileExists(Arquivo(pasta))) BaixaTabelaIBPT(ibpt, pasta);
        // The file is parsed again on every call, which replaces whatever table the component
        // held.
        if (!ibpt.AbrirTabela(Arquivo(pasta))) return std::nullopt;
        TIBPTItem it;
        if (!ibpt.Procurar(ncm, it)) return std::string("0");
        // At most two decimals and no trailing zeros: a rate of 4.20 is shown without its last
        // zero.
        return platform::sys::FormatFloat("0.##", it.FederalNacional);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

ResultadoIBPT AtualizaIBPT(platform::db::Database& db, TOrviIBPTax& ibpt, const std::string& pasta,
                           const std::function<void(int, int)>& progresso) {
    ResultadoIBPT r;
    if (!common::Acesso(kAcessoProduto, "A")) {
        r.mensagem = common::kSemPermissao;
        return r;
    }
    try {
        BaixaTabelaIBPT(ibpt, pasta);
    } catch (const std::exception& e) {
        r.mensagem = e.what();
        // The exception carries only text, so the empty table is recognised by comparing the
        // message.
        r.semItens = r.mensagem == kIbptSemItens;
        return r;
    }
    struct Linha {
        int cod;
        std::string ncm;
        long long nac, imp;
    };
    // All rows are read and the cursor closed before the first UPDATE, so the query never walks a
    // table being changed. A NULL rate becomes -1, which no rate of zero or more equals, so such a
    // row is written even when its new rate is 0.
    std::vector<Linha> linhas;
    platform::db::Transaction tr(db);
    try {
        tr.StartTransaction();
        {
            platform::db::Query q(db, tr);
            q.SetSQL("SELECT COD_PRO, COD_NCM, ALIQ_IBPT_NAC, ALIQ_IBPT_IMP FROM PRODUTO ORDER BY COD_PRO");
            for (q.Open(); !q.Eof(); q.Next())
                linhas.push_back({q.Fields(0).AsInteger(), q.Fields(1).IsNull() ? "" : Trim(q.Fields(1).AsString()),
                                  q.Fields(2).IsNull() ? -1 : Centavos(q.Fields(2).AsFloat()),
                                  q.Fields(3).IsNull() ? -1 : Centavos(q.Fields(3).AsFloat())});
            q.Close();
        }
        platform::db::Query up(db, tr);
        up.SetSQL("UPDATE PRODUTO SET ALIQ_IBPT_NAC = :NAC, ALIQ_IBPT_IMP = :IMP WHERE COD_PRO = :COD");
        r.produtos = static_cast<int>(linhas.size());
        int feitos = 0;
        for (const auto& l : linhas) {
            TIBPTItem it;
            // A blank NCM skips the search and gets zero rates, as does one the table does not
            // have.
            const bool achou = !l.ncm.empty() && ibpt.Procurar(l.ncm, it);
            const double nac = achou ? it.FederalNacional : 0.0, imp = achou ? it.FederalImportado : 0.0;
            if (Centavos(nac) != l.nac || Centavos(imp) != l.imp) {
                up.ParamByName("NAC").SetAsFloat(nac);
                up.ParamByName("IMP").SetAsFloat(imp);
                up.ParamByName("COD").SetAsInteger(l.cod);
                up.ExecSQL();
                ++r.alterados;
            }
            if (progresso) progresso(++feitos, r.produtos);
        }
        tr.Commit();
    } catch (const std::exception& e) {
        // StartTransaction itself may have thrown, so there is not always something to roll back.
        if (tr.InTransaction()) tr.Rollback();
        r.mensagem = e.what();
        r.alterados = 0;
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace backoffice::products
