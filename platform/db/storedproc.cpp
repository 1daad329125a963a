/*
 * Builds the call of a stored procedure from the parameter list in the database's system tables
 * and runs it through the Query base class. LoadParams reads that list once, StatementText makes
 * the SQL from it, and selecting_ chooses between a SELECT and an EXECUTE PROCEDURE. Opening and
 * ExecProc each set the mode before preparing, because the text depends on it.
 */
#include <platform/db/database.h>
#include <platform/db/dberror.h>
#include <platform/db/storedproc.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace platform::db {

StoredProc::StoredProc(Database& db, std::string procedureName)
    : StoredProc(db, db.DefaultTransaction(), std::move(procedureName)) {}

StoredProc::StoredProc(Database& db, Transaction& transaction, std::string procedureName)
    : Query(db, transaction), name_(platform::util::UpperCase(procedureName)) {
    // StatementText joins the name into the SQL unquoted, so it must pass this check first.
    CheckIdentifier(name_);
}

void StoredProc::LoadParams() {
    if (loaded_) return;
    Query q(db_, *transaction_);
    q.SetSQL("SELECT RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
             "WHERE RDB$PROCEDURE_NAME = :NAME AND RDB$PACKAGE_NAME IS NULL "
             "ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER");
    q.ParamByName("NAME").SetAsString(name_);
    q.Open();
    std::vector<std::string> outputs;
    for (; !q.Eof(); q.Next()) {
        // System table names can come back padded with blanks, hence the trim.
        std::string n = platform::util::Trim(q.Fields(0).AsString());
        (q.Fields(1).AsInteger() == 0 ? inputs_ : outputs).push_back(std::move(n));
    }
    q.Close();
    if (inputs_.empty() && outputs.empty()) {
        // A procedure without parameters still has to exist.
        Query p(db_, *transaction_);
        p.SetSQL("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NAME");
        p.ParamByName("NAME").SetAsString(name_);
        p.Open();
        if (p.Eof()) throw DbError("Procedure unknown: " + name_, -204, 335544581);
    }
    // Inputs come first, then outputs, so ParamByName finds both; only the inputs are given to
    // SetParamNames, since only they have a '?' in the statement.
    params_.clear();
    for (const std::string& n : inputs_) params_.emplace_back(n);
    for (const std::string& n : outputs) params_.emplace_back(n);
    outputs_ = std::move(outputs);
    SetParamNames(inputs_);
    loaded_ = true;
}

std::string StoredProc::StatementText() {
    // The name was checked as an identifier; the values go in as '?'.
    std::string args;
    // Inputs A and B give "P(?, ?)"; with no inputs the parentheses are left out too.
    for (std::size_t i = 0; i < inputs_.size(); ++i) args += i ? ", ?" : "?";
    if (!args.empty()) args = "(" + args + ")";
    return (selecting_ ? "SELECT * FROM " : "EXECUTE PROCEDURE ") + name_ + args;
}

void StoredProc::Prepare() {
    LoadParams();
    Query::Prepare();
}

void StoredProc::SetMode(bool selecting) {
    if (selecting_ == selecting) return;
    // The prepared statement belongs to the old mode's text and must go before the flag changes;
    // repeated calls in one mode keep it.
    Unprepare();
    selecting_ = selecting;
}

void StoredProc::DoOpen() {
    SetMode(true);
    Prepare();
    Query::DoOpen();
}

void StoredProc::ExecProc() {
    if (Active()) Close();
    SetMode(false);
    Prepare();
    ExecSQL();
    // Outputs were read in parameter order, so field i belongs to outputs_[i].
    for (std::size_t i = 0; i < outputs_.size() && i < FieldCount(); ++i)
        ParamByName(outputs_[i]).SetValue(Fields(i).GetValue());
}

}  // namespace platform::db
