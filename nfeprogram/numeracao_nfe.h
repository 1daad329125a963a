#pragma once
// The company's next model-55 series-1 NF-e number, taken in the caller's
// unit of work under the lock of its counter row (NUMERACAO_NFE): a second
// station waits for that commit and then takes the next one, so two
// stations never get one number; a rollback gives the number back. Never
// below the highest number already stored.
namespace platform::db {
class Transaction;
}

namespace nfeprogram {

int ProximoNumeroNFe(platform::db::Transaction& tr, int codEmp);

}  // namespace nfeprogram
