#pragma once
#include "data/clientdataset.h"

#include <QObject>
#include <QStringList>
#include <vector>

namespace brevio {

class Connection;

struct ParamDecl {
    const char *name;
    ParamType type;
    QVariant initial; ///< invalid: null
    bool asDatetime = false; ///< a date-time that travels as SQL Server datetime (Param::setTravelsAsDatetime)
};

/// One query chain: the root names qry…, dsp…, cds…, dts… and the statement file sql/<root>.sql.
struct ChainDef {
    const char *root;
    std::vector<ParamDecl> params;
    QStringList indexFields;     ///< ordering
    const char *masterRoot;      ///< master of the detail link, or nullptr
    QStringList masterFields;
    int packetSize;              ///< TVantClientDataSet::allRows, or 0 for the detail link
};

/// The thirteen chains.
const std::vector<ChainDef> &chainDefs();

/// A result set of its own for the chain of root (object name cds<root>), with the chain's statement and parameters
/// but no detail link, fetching every row: for work that must leave the window's result sets as they are.
/// Throws DataError for an unknown root.
TVantClientDataSet *standaloneDataSet(Connection *connection, const QString &root, QObject *parent);

/// Creates the thirteen result sets (object names cds<root>) on one connection, parameters and settings
/// set and detail links wired; their fields are declared later by the owning features.
class Chains : public QObject {
    Q_OBJECT
public:
    explicit Chains(Connection *connection, QObject *parent = nullptr);
    /// Throws DataError for an unknown root.
    TVantClientDataSet *dataSet(const QString &root) const;
    const std::vector<TVantClientDataSet *> &all() const { return m_all; }

private:
    std::vector<TVantClientDataSet *> m_all;
};

} // namespace brevio
