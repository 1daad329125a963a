#pragma once
// What issuing an NF-e asks of the program, without windows and without the
// data module's type: the connection (opened when it is not), the auxiliary
// transaction the invoice is read in, the rights, the technical responsible
// and the company. ModuloNFeDoDM answers it from the data module.
#include "backoffice/base/responsavel_tecnico.h"

#include <platform/db/database.h>
#include <platform/db/transaction.h>

#include <string_view>

namespace backoffice {

class TDM;

class ModuloNFe {
public:
    virtual ~ModuloNFe() = default;
    // The connection, opened first when it is not.
    virtual platform::db::Database& Banco() = 0;
    virtual platform::db::Transaction& Auxiliar() = 0;
    virtual bool Acesso(std::string_view funcao, std::string_view tipoAcesso) = 0;
    // Read afresh from the settings at each call.
    virtual const TResponsavelTecnico& ResponsavelTecnico() = 0;
    virtual int CodEmp() const = 0;
};

class ModuloNFeDoDM : public ModuloNFe {
public:
    explicit ModuloNFeDoDM(TDM& dm) : dm_(dm) {}
    platform::db::Database& Banco() override;
    platform::db::Transaction& Auxiliar() override;
    bool Acesso(std::string_view funcao, std::string_view tipoAcesso) override;
    const TResponsavelTecnico& ResponsavelTecnico() override;
    int CodEmp() const override;

private:
    TDM& dm_;
};

}  // namespace backoffice
