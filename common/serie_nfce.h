#pragma once
// One register per NFC-e series: the point of sale numbers each register's
// documents from the highest number of its own sales in its series, so two
// registers of a company in one series issue the same numbers. A register
// without a series issues in series 0, which counts as any other.
#include <platform/db/transaction.h>

#include <string>

namespace common {

struct OutroCaixaDaSerie {
    int caixa = 0;  // 0: no other register issues in the series
    std::string descricao;
};

// Another register of `empresa` (not `caixa`) that issues NFC-e in `serie`
// (registers of mirror sales only, TP_EMISSAO 2, issue none). In `t`,
// started when not active, left to the caller to end.
OutroCaixaDaSerie OutroCaixaNaSerie(platform::db::Transaction& t, int empresa, int caixa, int serie);
// The series register `caixa` issues in now (0 when it has none or no row).
int SerieDoCaixa(platform::db::Transaction& t, int empresa, int caixa);
// A series no other register of `empresa` issues in, for a new register:
// its own number when free, else the lowest free one from 1.
int SerieLivre(platform::db::Transaction& t, int empresa, int caixa);
// "A série S da NFC-e já é usada pelo caixa C (DESC). Cada caixa precisa de uma série própria."
std::string TextoSerieEmUso(int serie, const OutroCaixaDaSerie& outro);

}  // namespace common
