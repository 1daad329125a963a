#include "leiautes.h"

#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>

namespace fiscal::sped {

namespace {
#include "leiautes_efd.inc"

struct Indice {
  // Per register, the required positions with their names.
  std::unordered_map<std::string_view, std::vector<const TCampoLeiaute*>> obrigatorios;
};

const Indice& IndiceDe(TArquivoEFD tipo) {
  auto monta = [](std::span<const TCampoLeiaute> campos) {
    Indice i;
    for (const TCampoLeiaute& c : campos)
      if (c.obrigatorio && c.posicao > 1) i.obrigatorios[c.reg].push_back(&c);
    return i;
  };
  static const Indice icms = monta(kCamposIcmsIpi);
  static const Indice contrib = monta(kCamposContribuicoes);
  return tipo == TArquivoEFD::IcmsIpi ? icms : contrib;
}

}  // namespace

std::span<const TCampoLeiaute> CamposDoLeiaute(TArquivoEFD arquivo) {
  if (arquivo == TArquivoEFD::IcmsIpi) return kCamposIcmsIpi;
  return kCamposContribuicoes;
}

std::vector<TObrigatorioVazio> ObrigatoriosVazios(const std::string& arquivo, TArquivoEFD tipo) {
  const Indice& indice = IndiceDe(tipo);
  std::vector<TObrigatorioVazio> achados;
  std::map<std::pair<std::string, int>, std::size_t> posicao;
  std::ifstream in(arquivo, std::ios::binary);
  std::string linha;
  std::vector<std::string_view> campos;
  for (int n = 1; std::getline(in, linha); ++n) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.size() < 2 || linha.front() != '|' || linha.back() != '|') continue;
    campos.clear();
    std::string_view v(linha);
    v = v.substr(1, v.size() - 2);
    for (std::size_t ini = 0;;) {
      const std::size_t fim = v.find('|', ini);
      campos.push_back(v.substr(ini, fim == std::string_view::npos ? std::string_view::npos : fim - ini));
      if (fim == std::string_view::npos) break;
      ini = fim + 1;
    }
    auto it = indice.obrigatorios.find(campos[0]);
    if (it == indice.obrigatorios.end()) continue;
    int limite = static_cast<int>(campos.size());
    bool semParticipante = false;
    if (campos[0] == "C100" && campos.size() > 5) {
      const std::string_view sit = campos[5];
      // Cancelled, denied or voided: only the identification up to the key, no participant.
      if (sit == "02" || sit == "03" || sit == "04" || sit == "05") limite = 9, semParticipante = true;
      // An NFC-e names no participant.
      if (campos[4] == "65") semParticipante = true;
    }
    for (const TCampoLeiaute* c : it->second) {
      if (semParticipante && c->posicao == 4) continue;
      // A line shorter than its table is the field-count check's finding, not this one's.
      if (c->posicao > limite || c->posicao > static_cast<int>(campos.size())) continue;
      if (!campos[static_cast<std::size_t>(c->posicao - 1)].empty()) continue;
      auto [p, novo] = posicao.try_emplace({c->reg, c->posicao}, achados.size());
      if (novo) achados.push_back({c->reg, c->campo, c->posicao, 0, n});
      ++achados[p->second].linhas;
    }
  }
  return achados;
}

std::string DescreveObrigatorioVazio(const TObrigatorioVazio& f) {
  return "Registro " + f.reg + ", campo " + f.campo + " (obrigatório) vazio em " + std::to_string(f.linhas) +
         " linha(s), a primeira a " + std::to_string(f.primeiraLinha);
}

}  // namespace fiscal::sped
