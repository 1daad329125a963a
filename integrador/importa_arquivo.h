#pragma once
// The common procedure of one exchange file and the statement helper of the
// imports.
#include "integrador/integracao.h"
#include "integrador/linhas.h"
#include "integrador/processos.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>

#include <filesystem>
#include <stdexcept>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace integrador {

std::vector<std::string> LeLinhas(const std::string& caminho);

namespace detalhe {

namespace db = platform::db;
namespace fs = std::filesystem;

// Each line of a file runs the same few statements: prepared once.
inline std::int64_t Exec(TDM& dm, const std::string& sql, const db::Binds& binds) {
    db::Query& q = dm.Preparada(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
    return q.RowsAffected();
}

// The first column of the first row, when there is one and it is not NULL.
inline std::optional<db::Value> Valor(TDM& dm, const std::string& sql, const db::Binds& binds = {}) {
    db::Query& q = dm.Preparada(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.Open();
    std::optional<db::Value> v;
    if (!q.Eof() && !q.Fields(0).IsNull()) v = q.Fields(0).GetValue();
    q.Close();
    return v;
}

inline std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}


struct Passo {
    const char* arquivo;
    const char* status;
    const char* inicio;
    const char* fim;
    const char* erro;
};

// The common procedure of one file: skipped while missing or still being
// written; read whole; applied in one unit of work; deleted after it committed.
template <class T>
inline void Importa(TDM& dm, const Passo& p, const std::function<Lido<T>(std::string_view)>& leitor, const std::function<void(TDM&, const T&)>& aplica) {
    if (dm.AtualizaStatus) dm.AtualizaStatus(p.status);
    const std::string caminho = dm.Arquivo(p.arquivo);
    std::error_code ec;
    try {
        if (!fs::exists(caminho, ec) || ArquivoEmUso(caminho)) return;
    } catch (const std::exception&) {
        return;  // gone between the two checks
    }
    try {
        if (dm.Animar) dm.Animar(true);
        dm.EscreveLog(p.inicio);
        std::vector<T> registros;
        for (const std::string& linha : LeLinhas(caminho)) {
            Lido<T> r = leitor(linha);
            if (r.registro) registros.push_back(std::move(*r.registro));
            else if (!r.aviso.empty()) dm.EscreveLog(r.aviso);
        }
        const auto progresso = [&dm](int posicao, int total) {
            if (dm.Progresso) dm.Progresso(posicao, total);
        };
        db::TransactionScope escopo(dm.IBTRPaf);
        const int total = static_cast<int>(registros.size());
        int mostrado = -1;
        for (int i = 0; i < total; ++i) {
            if (dm.Parando()) throw std::runtime_error("interrompida pelo encerramento do Integrador");
            aplica(dm, registros[static_cast<std::size_t>(i)]);
            // The bar moves by whole percents: a hand-over per line would flood the window.
            if (const int pct = (i + 1) * 100 / total; pct != mostrado) {
                mostrado = pct;
                progresso(i + 1, total);
            }
        }
        escopo.Commit();
        progresso(0, 0);
        dm.EscreveLog(p.fim);
        fs::remove(caminho);
        if (dm.Animar) dm.Animar(false);
    } catch (const std::exception& e) {
        if (dm.Progresso) dm.Progresso(0, 0);
        if (dm.Animar) dm.Animar(false);
        dm.EscreveLog(std::string(p.erro) + e.what());
    }
}


}  // namespace detalhe
}  // namespace integrador
