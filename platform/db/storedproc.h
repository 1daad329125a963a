#pragma once
// A stored procedure called by name. Input parameters are named after the
// procedure's own parameters. A selectable procedure is opened as a dataset
// (SELECT * FROM P(...)); an executable one runs with ExecProc and its
// output parameters are then read with ParamByName.

#include <platform/db/query.h>

namespace platform::db {

class StoredProc : public Query {
public:
    StoredProc(Database& db, std::string procedureName);
    StoredProc(Database& db, Transaction& transaction, std::string procedureName);

    const std::string& ProcedureName() const { return name_; }
    // Reads the parameter list from the database (done on first use).
    void Prepare() override;
    void ExecProc();

protected:
    std::string StatementText() override;
    void DoOpen() override;
    void EnsureParams() override { LoadParams(); }

private:
    void LoadParams();
    void SetMode(bool selecting);
    std::string name_;
    std::vector<std::string> inputs_;
    std::vector<std::string> outputs_;
    bool loaded_ = false;
    bool selecting_ = true;
};

}  // namespace platform::db
