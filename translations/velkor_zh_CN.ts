<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdminCommands</name>
    <message>
        <source>获取错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式化完成。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>卡头正在格式化：等它回答后再结束，以便记录结果。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知设备。无法更新。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新已停止。设备可能需要重新更新。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未发送（加 --force 仍会发送）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已中断：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>卡上的所有文件都会丢失；确定要格式化请加上 --yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>需要 --type N</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AnsweringDevice</name>
    <message>
        <source>位于 %1 的设备报告的地址是 %2，无法确认它是哪一台设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位于 %1 的设备是 %2，不是 %3。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位于 %1 的设备 %2 的类型是 %3，不是目录中记录的 %4。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAddDeviceCheck</name>
    <message>
        <source>设备存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备已经存在。

如果要重新添加，请先删除原来的。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备添加错误，具体原因：
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加失败，这个设备被配置为了”固定IP“。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加失败，这个设备被配置为了”U码“方式，由路由器自动分配IP地址。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备对应的U码已经被添加。

如果要重新添加，请先删除原来的。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备类型：[%1].
此版本客户端无法识别。
建议询问经销商获取新版本的客户端。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加的设备为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
设备添加成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备添加失败。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂数据库不可用时，设备列表只读，无法添加设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在寻找设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找设备，请确认已连接到了路由器。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个设备使用固定IP %1，请在“固定IP”页添加</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAddUdiskFast</name>
    <message>
        <source>添加一个Velkor Nav设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备U码方式添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;找到设备上标识的&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;三位U码&lt;/span&gt;，输入进去。&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;强烈建议&lt;/span&gt;用此种方法！可满足99%用户需求！&lt;/p&gt;&lt;p&gt;并非所有设备都支持U码的方式。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在查找指定的设备.......</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>根据固定IP地址添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.这个是&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;高级操作&lt;/span&gt;。建议使用“U码”方式添加。&lt;/p&gt;&lt;p&gt;2.务必避开路由器的DHCP地址池，使用地址池之外的IP地址。具体请查看路由器的说明。如果有必要请设置路由器。&lt;/p&gt;&lt;p&gt;3.如果IP地址与路由器DHCP冲突可能导致无法正常通信。&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;4.并非所有型号的Velkor Nav设备支持指定IP地址。如不支持请用U码。&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;5.如果添加失败，请PING一下IP地址，看是否能到达。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>被添加的设备要保证加入了路由器。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBorcastFindIp</name>
    <message>
        <source>没有在本电脑发现网卡设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建立通信失败（1）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建立通信失败（2）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可以找到设备，但没有响应主机的询问。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备返回了不可识别的认证。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备报告的地址“%1”不是可用的 IPv4 单播地址。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有多台设备回答U码 %1：%2。无法确定是哪一台，没有继续。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgAbout</name>
    <message>
        <source>软件信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velkor Nav：无线U盘管理客户端。添加设备，浏览、上传和下载文件，查看设备属性，更新设备固件，同步文件夹。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸣谢</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;感谢广大用户！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接一切，一切互联。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于..</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgAddToRouter</name>
    <message>
        <source>设备连接路由器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请按照以下步骤将终端设备连接到WiFi路由器。&lt;/p&gt;&lt;p&gt;1.将U盘插入电脑，待电脑识别，并打开这个U盘；&lt;/p&gt;&lt;p&gt;2.在U盘的目录下，新建一个文本文件：wifi.txt；&lt;/p&gt;&lt;p&gt;3.打开这个文件，在这个文件中填写wifi账号密码，&lt;/p&gt;&lt;p&gt;如：要加入的路由器为：&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;我的路由器&lt;/span&gt;（账号：）&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; color:#ff0000;&quot;&gt;12345678&lt;/span&gt;（密码：）&lt;/p&gt;&lt;p&gt;那么则在文本文件中写入：&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;我的路由器&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;12345678&lt;/span&gt;&lt;/p&gt;&lt;p&gt;保存退出即可。&lt;/p&gt;&lt;p&gt;4.将U盘重新插拔；&lt;/p&gt;&lt;p&gt;5.如果U盘成功连接到了路由器，其指示灯会指示信号。否则指示灯会以“流水灯”方式以表示正在搜索。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制一个实例文件到剪切板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS232文件服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请按照以下步骤将RS232文件服务器连接路由器。&lt;/p&gt;&lt;p&gt;1.开机RS232文件服务器设备；&lt;/p&gt;&lt;p&gt;2.打开“参数设置”-&amp;gt;WiFi网络；&lt;/p&gt;&lt;p&gt;3.按照提示输入WiFi账号密码；&lt;/p&gt;&lt;p&gt;4.保存退出，返回到主界面，观察网络连接处是否提示连接成功。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一个名为：wifi.txt的文件已经放到剪切板了。
请打开无线U盘，并右键将其粘贴。
粘贴后，请根据实际情况修改wifi账号密码。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到示例文件：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgCompare</name>
    <message>
        <source>与本地文件比较</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备：%1
本地：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：第一个不同的字节在偏移 %2 处</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgConnectDev</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在查找...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没找到设备.请检查设备信号。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误，原因为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将 %1 加入设备列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只读查看 %1 的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在查找 %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到 %1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 现在的地址是 %2。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将设备列表中的地址改为 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgDevProperty</name>
    <message>
        <source>设备属性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>备注：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>信号质量：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储大小：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储已用：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储剩余：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可用：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>硬件:%1  软件:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在获取...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取错误：无法读取</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgFastUpdate</name>
    <message>
        <source>更新 Velkor Nav 设备（OTA）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备类型：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前版本：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新版本：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等待操作...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此更新是OTA方式，须在设备能通过网络通信时进行。设备没有联网或由于故障无法联网时，这里无法更新，需要在设备上手动更新。更新完毕后需要重启设备：将设备断电再上电。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法获取信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知设备。无法更新。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到升级文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正准备升级。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在获取...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在获取设备信息...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送“%1”可能使设备无法工作。确定要发送吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在更新设备，现在停止会使更新不完整。
确定要停止吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新已停止。设备可能需要重新更新。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新已停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择升级文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所选文件不是有效的升级文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在检查升级文件...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgFav</name>
    <message>
        <source>添加快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名字：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgFileInfo</name>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1	 %2 
路径	 %3 
大小	 %4 
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgFindDevice</name>
    <message>
        <source>查找设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在查找设备...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到设备。请检查并重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgLibrary</name>
    <message>
        <source>服务机床请求(&amp;Q)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动回复机床上保存的程序请求，并把机床上修改的程序收回程序库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择一个版本查看其内容，选择两个版本查看其差异</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电脑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>说明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>来源</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比较</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择两个版本查看其差异</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备文件夹：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有效的批准：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤销批准(&amp;W)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准记录：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加(&amp;A)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 r%2 已批准用于 %3（%4）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 r%2 已是 %3 的批准版本，未作更改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 与最新版本 %2 相同，未添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已撤销对 %2 的批准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（只显示前 4 MiB）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：二进制文件，不显示内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已添加 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准 %1 %2 用于设备 %3，放在设备文件夹 %4？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤销 %1 对设备 %2 的批准？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤销批准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在添加…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加到程序库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本说明（可不填）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请在有效的批准中选择要撤销的设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请在设备列表中勾选要批准的设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择一个要批准的版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择一个版本查看其内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把批准的版本发送到勾选的设备：先看计划，在机床上已修改的文件逐个询问</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发布(&amp;E)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先勾选要发布到的设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备 × 程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组(&amp;G)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建设备组，加入或移出设备</source>
    </message>
    <message>
        <source>待审核</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待审核 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgJournal</name>
    <message>
        <source>传输记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>到：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取传输记录：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示 %1 条，共 %2 条</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgLeftover</name>
    <message>
        <source>未上传的修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上次编辑时，下面这个设备文件的修改没有上传到设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改时间：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地副本：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>先检查设备上的文件在此期间是否被改动，再上传这份修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在编辑器中打开这份修改，保存后上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除这份修改；设备上的文件保持不变</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgNewFolder</name>
    <message>
        <source>新建一个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹名字：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgOrigin</name>
    <message>
        <source>来源</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电脑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>来源：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取设备上的文件 %1 …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取设备上的文件 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取传输日志。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的 %1（SHA-256 %2）与本电脑日志中的任何发送记录都不一致。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的 %1（SHA-256 %2）与下列发送记录的内容一致：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgPopSendFiles</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查找文件[%1]：%2个.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载文件.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在发送文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有文件需要下载。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有文件需要发送。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件搜索错误，网络错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件搜索错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1个文件传输失败：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在退出，稍等...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2</source>
        <comment>file: reason</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>传输停滞，正在重试（第%1次）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在检查目标位置的同名文件…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法检查目标位置：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跳过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部跳过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地已经有“%1”。
要用设备上的文件替换它吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上已经有“%1”。
要用本地文件替换它吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另有%1个文件也已存在。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载已取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传已取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2 成功，%3 失败，%4 跳过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前文件：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剩余时间：约%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在重试（第%1次）：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已用时：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已用时：%1，速度：%2/秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地已经有“%1”。
要用 %2 上的文件替换它吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 上已经有“%2”。
要用本地文件替换它吗？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgRename</name>
    <message>
        <source>重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名字：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgSendTo</name>
    <message>
        <source>发送到设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标文件夹：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送 %1 个文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，</source>
        <comment>between file names</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送 %1 个文件和文件夹：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgSettings</name>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>界面语言：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更改在下次启动客户端时生效。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“编辑”设备上的文件时，用下面的程序打开它的本地副本：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>桌面为这类文件设定的程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个命令：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>浏览…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件的路径放在命令中 %f 的位置；没有 %f 时放在命令最后。含空格的部分请加引号。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择编辑器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂数据库</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgSyncPreview</name>
    <message>
        <source>同步预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认并开始监视</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录中没有找到任何文件，第一轮不删除U盘上的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共上传 %1 个文件，删除 %2 个文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：无法读取设备上的文件（%2）。本次监视不会删除这台设备上的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：已是最新，不做改动。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传 %1 个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除 %1 个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不删除文件（目录是空的）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另有 %1 个文件无法上传，原因见上。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法上传 %1 个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>共上传 %1 个文件，替换 %2 个文件，删除 %3 个文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换设备上的 %1 个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监视开始后，第一轮同步会做下面这些事。设备上的文件只有在您确认后才会被替换或删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>也由其他监视目录同步：只替换和删除本目录发送的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留设备上的 %1 个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换所选的保留文件…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另确认替换或删除 %1 个保留的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用监视目录中的 %1 替换设备 %2 上的 %1？
设备上的这个文件不是监视目录原样发送的（%3），替换后无法恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从设备 %2 删除 %1？
监视目录中已没有这个文件；设备上的这个文件不是监视目录原样发送的（%3），删除后无法恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：确认替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：确认删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暂不删除 %1 个文件：%2；监视开始后会再问您</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFileEditTools</name>
    <message>
        <source>正在编辑：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法编辑 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>与本地文件比较…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取设备上的 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取设备上的 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取本地文件 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已上传：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传 %1 失败：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未上传：%1 在设备上已被改动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在上传：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未上传：%1 在设备上已被改动。你的修改已保存在 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在完成编辑文件的传输，完成后关闭…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 上的 %2 在编辑期间已被改动。
要用你的修改覆盖它吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>你的修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不覆盖</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比较</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFileShow</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;将当前的路径添加为快捷方式&lt;/p&gt;&lt;p&gt;会显示在右面&lt;span style=&quot; font-weight:600;&quot;&gt;快捷方式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;添加一个文件到当前&lt;/p&gt;&lt;p&gt;文件夹内&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一级路径&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目录下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;配置Velkor Nav 设备的参数。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600; color:#ff0000;&quot;&gt;强制&lt;/span&gt;重启Velkor Nav设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>位置：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>欢迎使用。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DNC U盘加工时 可传输新程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动分配的话，ip此处不需要提供</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U盘模式设置失败。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模拟插拔？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定要插拔U盘吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备忙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备忙，要强制插拔吗？有数据丢失之虞！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插拔可能失败，请确认。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font style=&apos;font-size:14px&apos; color=#009F00&gt;%1&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font style=&apos;font-size:14px&apos; color=#38f800&gt;[文件夹]&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font style=&apos;font-size:14px&apos; color=#0000FF&gt;[%2]&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font style=&apos;font-size:14px&apos; color=#0000FF&gt;[最后修改：%1&lt;/font&gt;]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件选择错误，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前目录错误，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择一个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作需要被确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重新命名失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新（F5）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换图标视图和详细信息视图（Ctrl+1 / Ctrl+2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入设备上的路径，按Enter前往，按Esc取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/文件夹/子文件夹/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在传输文件，请等传输结束（或在传输面板上取消）后再操作。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在等待设备[%1]回应，请稍候…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备[%1]尚未连接，找到设备后才能操作。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备[%1]没有响应…正在重新查找设备。请检查设备的电源和网络；找到后按F5刷新。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已重新找到设备[%1]。按F5刷新。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载，然后打开目录(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴到此处(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名(&amp;M)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建文件夹(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此文件属性(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>来源(&amp;I)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加到程序库(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 是文件夹：只有文件能添加到程序库。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一个文件还在添加到程序库，请稍候。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取 %1，添加到程序库…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>与本地文件比较(&amp;C)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不校验(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校验大小(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读回校验内容(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个设备的属性(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开下载目录(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返回上一级(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传一个文件(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>创建当前位置快捷方式(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主页(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>后退(&amp;B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前进(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输入路径(&amp;G)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图标(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>详细信息(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升序(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>降序(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>排序(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传后校验(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这些是 %1 的文件，只供查看：不能写入、删除、传输或编辑。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新设备列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将设备列表中 %1 的地址从 %2 改为 %3？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将位于 %1 的设备 %2 作为一台新设备加入设备列表？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已将 %1 加入设备列表。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表已更新：%1 的地址现在是 %2。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只读查看 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除后不可恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要从 %1 删除文件夹“%2”及其中的全部内容吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要从 %1 删除“%2”吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>……另有%1个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要从 %1 删除这%2个文件或文件夹吗？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFirmwareImage</name>
    <message>
        <source>设备报告的类型是“%1”（%2），与添加时的类型“%3”所用的升级文件不同。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到升级文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件是一个文件夹，不是文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件不是普通文件（管道、设备或套接字），不会读取它。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件是空的（0 字节）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取升级文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件不完整：比 %1 字节的文件头还短。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件太大：设备最多接受 %1 字节。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件与旁边的校验文件（.sha256）不符：文件不完整或已损坏。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>所选文件不是有效的升级文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小：%1 字节  SHA-256：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（与校验文件相符）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件只有文件头，没有内容：设备可能不接受它。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLeftDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无线设备(%1台)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式(%1条)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要从设备列表中移除 %1 吗？
其对应的所有快捷方式也会被删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备选择错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式重命名失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接工厂数据库：这里显示上次读取的设备列表，暂时只读。连接恢复后自动更新。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂数据库是新的或已被替换：这里显示本电脑上次读取的设备列表，暂时只读。可用 velkorctl db restore 把它恢复到工厂数据库。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂数据库不可用时，设备列表只读。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升序(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>降序(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按设备名字(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按添加时日期(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隐藏U码或IP(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名(&amp;M)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移除(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>属性(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式化CF卡(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除快捷方式(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新在线状态(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSyncThread</name>
    <message>
        <source>监视模块正在工作。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有设备，停止。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用户终止了监视。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下面为本轮次的记录。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指定的目录无法打开，停止。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录：%1下共：%2个文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录中没有找到任何文件，本轮次不删除U盘上的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上面为本轮次的记录。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络通信超时。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;&gt;错误！原因为：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;&gt;在线。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]成功。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]失败，原因：%2。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步 &gt;&gt; U盘文件移除完成。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步错误，原因为：U盘无法删除文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &gt;&gt; 开始监视前没有确认这台设备的删除，本次监视不删除它上面的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]不在确认过的删除列表中，本轮次保留。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]已从%2删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]没有从%2删除：%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U码 %1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：%1：无法读取设备上的文件，本轮次没有同步。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：%1：监视终止前上传 %2 个，删除 %3 个，失败 %4 个。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：%1：上传 %2 个，删除 %3 个，失败 %4 个。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：%1：上传 %2 个，删除 %3 个，失败 %4 个，保留设备上的 %5 个。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]发送后在设备上改过，保留设备上的文件，没有替换；要换成本电脑上的文件，请先在设备上删除它，或按名称确认替换它。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]发送后在设备上改过，保留，没有删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]设备上已有这个名字的文件，不是从监视目录发送的，保留，没有替换；要换成本电脑上的文件，请先在设备上删除它或给它改名，或按名称确认替换它。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]不是从监视目录发送的文件，保留，没有删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录：%1里没有监视标记文件%2，可能没有挂载，本轮次不删除U盘上的文件；确认目录无误后，请在目录中建立这个文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录：%1已不在开始监视时的文件系统上，可能没有挂载，本轮次不删除U盘上的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]预览之后在设备上有了变动，保留，没有替换；下一次预览会再列出它。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]预览之后在设备上有了变动，保留，没有删除；下一次预览会再列出它。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]还在写入，等它写完再发送。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录：%1 个文件还在写入，等它们写完再开始。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：监视目录可能没有挂载，没有删除：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：本轮次要删除设备上 %1 个文件（共 %2 个同步的文件），超过了限定，都没有删除：%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]监视目录中已没有这个文件；这次监视不删除文件，保留。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：这台设备也由另一个监视目录同步：%1；只替换和删除本目录发送的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]在确认替换之后又有改动，保留；要替换请再确认一次。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]不在设备上，没有要确认替换的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]已确认可以替换（%2 字节）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]的确认无法记入日志数据库，保留。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]已确认删除（%2 字节）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步：[%1]在确认删除之后又有改动，保留；要删除请再确认一次。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUdiskMgr</name>
    <message>
        <source>设备列表中已没有这台设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表中已有 %1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表未能保存，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUdiskType</name>
    <message>
        <source>普通无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>便携无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS232网络文件服务器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>专业版无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无线CF卡(2G版本)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特种无线U盘</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特种无线U盘1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特种无线U盘2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知的设备</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUpdateThread</name>
    <message>
        <source>升级过程错误：%1.重新尝试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在更新,进度：%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备升级完成。重启目标设备以生效。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogueCommands</name>
    <message>
        <source>不在设备列表中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是可用的设备名称（1 到 256 个字符，不含 ? \ * | &lt; &gt; : / 和空格）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CdlgFormat</name>
    <message>
        <source>格式化设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注意：格式化操作会导致既有数据全部丢失！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1:CNC通用(fat16,1959MB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定要格式化吗？
这会导致所有文件丢失，不可恢复。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在格式化。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到设备。请检查并重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有找到设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在格式化，可能需要10秒左右，稍等。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式化完成。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络通信错误。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandJournal</name>
    <message>
        <source>U盘模式 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备仍为模式 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompareRowsModel</name>
    <message>
        <source>行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyComparison</name>
    <message>
        <source>相同</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不同</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CtlCommand</name>
    <message>
        <source>已中断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备名称不唯一</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表为空；请给出 IPv4 地址或 U码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可能是：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表中的设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用法：velkorctl %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数个数不对</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是 IPv4 地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是设备上的文件路径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有给出命令</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知命令</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>velkorctl --help 列出所有命令。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是时间（秒数，最多 86400）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是设备路径（以 / 开头）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写入出错：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出流出错</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CtlHelp</name>
    <message>
        <source>serve: visit each device once, then end</source>
        <translation>serve：每台设备只访问一次，然后结束</translation>
    </message>
    <message>
        <source>serve: how often each device is visited (10)</source>
        <translation>serve：每台设备每隔多少秒访问一次（10）</translation>
    </message>
    <message>
        <source>print the device's network and storage figures, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation>显示设备的网络和存储信息，每行一个“name: value”，加 --json 时输出一个 JSON 对象</translation>
    </message>
    <message>
        <source>print the device's versions, U-code, type code and remark, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation>显示设备的版本、U码、类型代码和备注，每行一个“name: value”，加 --json 时输出一个 JSON 对象</translation>
    </message>
    <message>
        <source>confirm that every file on the card is lost</source>
        <translation>确认卡上的所有文件都会丢失</translation>
    </message>
    <message>
        <source>format the card of a CF card head (every file on it is lost; refused without --yes)</source>
        <translation>格式化CF卡头的卡（卡上的所有文件都会丢失；不加 --yes 时拒绝执行）</translation>
    </message>
    <message>
        <source>the device type number whose firmware image is sent</source>
        <translation>要发送其固件映像的设备类型编号</translation>
    </message>
    <message>
        <source>send this image instead of the one in the firmware folder</source>
        <translation>发送这个映像，而不是固件文件夹中的映像</translation>
    </message>
    <message>
        <source>fail when the device takes no data for this long (default 30)</source>
        <translation>设备这么长时间不接收数据时失败（默认 30）</translation>
    </message>
    <message>
        <source>send even when the device reports a type that takes another image</source>
        <translation>设备报告的类型需要另一个映像时也发送</translation>
    </message>
    <message>
        <source>send the firmware image for type number N (from the firmware folder ~/.local/share/tarmeld/VelkorBrowser/apps, or PATH) to the device, with progress on a terminal; a device that takes no data for SECONDS (default 30) fails it; a device reporting a type that takes another image is refused without --force</source>
        <translation>把类型编号 N 的固件映像（来自固件文件夹 ~/.local/share/tarmeld/VelkorBrowser/apps，或 PATH）发送给设备，在终端上显示进度；设备 SECONDS 秒（默认 30）不接收数据时失败；设备报告的类型需要另一个映像时，不加 --force 则拒绝发送</translation>
    </message>
    <message>
        <source>give a catalogued device another name, as the device tree's rename does; the device is not asked</source>
        <translation>像设备树的重命名那样给设备列表中的设备改名；不连接设备</translation>
    </message>
    <message>
        <source>take a device out of the catalogue with its shortcuts, as the device tree's delete does; the device itself keeps its files</source>
        <translation>像设备树的删除那样，把设备连同它的快捷方式从设备列表中删除；设备本身的文件保留</translation>
    </message>
    <message>
        <source>point a device's catalogue entry at another fixed address (the device was given a new one), once the device answering there says it is this device and of this type</source>
        <translation>把设备列表中某台设备的记录改为另一个固定地址（设备换了新地址），前提是在那里应答的设备表明它就是这台设备、类型也相同</translation>
    </message>
    <message>
        <source>usage: velkorctl %1 %2</source>
        <translation>用法：velkorctl %1 %2</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>no progress and no summaries on success; errors are still printed</source>
        <translation>成功时不显示进度和小结；错误仍会显示</translation>
    </message>
    <message>
        <source>log failed exchanges and retries (velkor.*) to standard error</source>
        <translation>在标准错误上记录失败的通信和重试（velkor.*）</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>显示本帮助</translation>
    </message>
    <message>
        <source>print one JSON document (see velkorctl(1))</source>
        <translation>输出一个 JSON 文档（见 velkorctl(1)）</translation>
    </message>
    <message>
        <source>wait up to SECONDS for the device to connect and to answer each request</source>
        <translation>等待设备连接和回答每个请求，最多 SECONDS 秒</translation>
    </message>
    <message>
        <source>status: say which database keeps the catalogue, the shortcuts, the journal and the sync state (this PC's files, or the plant database of the setting &quot;database&quot; or of VELKOR_DATABASE), whether it answers, whether it is new or was replaced, and how many journal records wait for it or were refused; exits 1 when the plant database does not answer, refuses this PC, or was replaced. use URI: keep them in the PostgreSQL server of this libpq URI (postgresql://USER@HOST/DB) from now on, once it answers and lets this role write; a password in the URI goes to ~/.pgpass. use local: in this PC's files again, once what waits for the plant database went there. migrate: make or update the plant database's schema, then copy this PC's catalogue, shortcuts, journal and sync state into it; running it again adds nothing. restore: put this PC's last copy of the catalogue back into a plant database that is new or was replaced</source>
        <translation>status：显示设备列表、快捷方式、传输记录和同步状态保存在哪个数据库（本电脑的文件，或设置“database”或 VELKOR_DATABASE 指定的工厂数据库），它是否应答，是否是新的或已被替换，以及有多少条传输记录在等待发送或被拒绝；工厂数据库不应答、拒绝本电脑或已被替换时退出状态为 1。use URI：从此以后把它们保存在这个 libpq URI（postgresql://USER@HOST/DB）指定的 PostgreSQL 服务器中，前提是它应答并允许这个角色写入；URI 中的密码移到 ~/.pgpass。use local：等待发送到工厂数据库的记录都发送之后，改回本电脑的文件。migrate：创建或更新工厂数据库的结构，再把本电脑的设备列表、快捷方式、传输记录和同步状态复制进去；再次运行不会重复添加。restore：把本电脑上次保存的设备列表副本恢复到新的或已被替换的工厂数据库</translation>
    </message>
    <message>
        <source>compare the device file DEVPATH with LOCALFILE (- for standard input) and print a unified diff; exits 0 when they are the same, 1 when they differ, 2 on a usage or file error, 3 when the device cannot be reached</source>
        <translation>比较设备文件 DEVPATH 和 LOCALFILE（- 表示标准输入），输出统一格式的差异；相同时退出状态为 0，不同时为 1，用法或文件错误时为 2，无法连接设备时为 3</translation>
    </message>
    <message>
        <source>give up after this long (default 5; decimals allowed)</source>
        <translation>这么长时间后放弃（默认 5；可以带小数）</translation>
    </message>
    <message>
        <source>find a device by U-code (UDP broadcast) and print its identity record, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation>按U码查找设备（UDP 广播）并显示它的识别信息，每行一个“name: value”，加 --json 时输出一个 JSON 对象</translation>
    </message>
    <message>
        <source>connect to a device's identity port and print its identity record, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation>连接设备的识别端口并显示它的识别信息，每行一个“name: value”，加 --json 时输出一个 JSON 对象</translation>
    </message>
    <message>
        <source>add the fixed-IP device at this address</source>
        <translation>添加这个地址上的固定IP设备</translation>
    </message>
    <message>
        <source>find a device and add it to the catalogue, with the same checks as the add-device dialog</source>
        <translation>查找设备并把它加入设备列表，检查与“添加设备”对话框相同</translation>
    </message>
    <message>
        <source>ask every device first and add its state</source>
        <translation>先询问每台设备，并列出它的状态</translation>
    </message>
    <message>
        <source>list the catalogue: display label, address and type, tab-separated, one device a line; --probe asks every device first and adds its state (online, offline, or other-device when another device answers at its address) as a fourth column; --json prints {version, devices: [{name, ucode, fixed_ip, ip, type, type_name, state}]}</source>
        <translation>列出设备列表：显示名称、地址和类型，以制表符分隔，每行一台设备；--probe 先询问每台设备，并在第四栏列出它的状态（online、offline，或者这个地址上应答的是另一台设备时为 other-device）；--json 输出 {version, devices: [{name, ucode, fixed_ip, ip, type, type_name, state}]}</translation>
    </message>
    <message>
        <source>only this device: an address, a catalogue name or a U-code</source>
        <translation>只列这台设备：地址、设备列表中的名称或U码</translation>
    </message>
    <message>
        <source>only from this day on</source>
        <translation>只列这一天及以后的记录</translation>
    </message>
    <message>
        <source>only what failed</source>
        <translation>只列失败的操作</translation>
    </message>
    <message>
        <source>list nothing: remove the records older than DAYS days now</source>
        <translation>不列出记录：立即删除早于 DAYS 天的记录</translation>
    </message>
    <message>
        <source>list the transfer journal, oldest first: every upload, download, deletion, rename, new folder, empty file, mode, re-plug, format, firmware update, comparison, edit and sync action of this user, cancelled transfers too, with its result</source>
        <translation>列出传输记录，最早的在前：这个用户的每一次上传、下载、删除、重命名、新建文件夹、新建空文件、U盘模式、模拟插拔、格式化、固件升级、比较、编辑和同步操作，包括被取消的传输，以及各自的结果</translation>
    </message>
    <message>
        <source>list the folders inside as well, each entry named by its path below PATH (&quot;SUB/O1234&quot;)</source>
        <translation>连同其中的文件夹一起列出，每个条目以它在 PATH 下的路径命名（“SUB/O1234”）</translation>
    </message>
    <message>
        <source>list a device folder, one entry a line: d or f, size in bytes, mtime (- for an entry without a time) and name, separated by tabs, in the device's order; --json prints {version, entries: [{name, dir, size, mtime}]}, mtime null for an entry without a time</source>
        <translation>列出设备上的文件夹，每行一个条目：d 或 f、以字节计的大小、mtime（没有时间的条目为 -）和名称，以制表符分隔，按设备给出的顺序；--json 输出 {version, entries: [{name, dir, size, mtime}]}，没有时间的条目 mtime 为 null</translation>
    </message>
    <message>
        <source>delete files and folders in one request; a PATH ending in / is a folder (&quot;/NC/OLD/&quot;), any other PATH a file; the root folder / is refused; --json prints {version, files: [{path, size, sha256, result, result_code}]}, every path with the request's result</source>
        <translation>用一个请求删除文件和文件夹；以 / 结尾的 PATH 是文件夹（“/NC/OLD/”），其他 PATH 是文件；拒绝删除根文件夹 /；--json 输出 {version, files: [{path, size, sha256, result, result_code}]}，每个路径都带有这个请求的结果</translation>
    </message>
    <message>
        <source>rename a file or folder (full paths); refused when NEW exists (whatever its case)</source>
        <translation>重命名文件或文件夹（完整路径）；NEW 已存在（不论大小写）时拒绝执行</translation>
    </message>
    <message>
        <source>create a folder (a missing trailing / is added)</source>
        <translation>新建文件夹（末尾缺少的 / 会补上）</translation>
    </message>
    <message>
        <source>create an empty file (PATH must not end in /); refused when PATH exists (whatever its case), which is left as it is</source>
        <translation>新建空文件（PATH 不能以 / 结尾）；PATH 已存在（不论大小写）时拒绝执行，原有文件保持不变</translation>
    </message>
    <message>
        <source>set the U-disk mode and print the mode now in force; exits 1 when the device stays in another mode</source>
        <translation>设置U盘模式并显示现在生效的模式；设备仍处于另一种模式时退出状态为 1</translation>
    </message>
    <message>
        <source>re-plug even while the disk is in use</source>
        <translation>即使U盘正在使用也重新插入</translation>
    </message>
    <message>
        <source>simulate re-plugging the emulated disk; a busy device is only re-plugged with --force</source>
        <translation>模拟U盘拔出后重新插入；设备忙时只有加 --force 才重新插入</translation>
    </message>
    <message>
        <source>usage: velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]
       velkorctl help COMMAND | --help | --version</source>
        <translation>用法：velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]
      velkorctl help COMMAND | --help | --version</translation>
    </message>
    <message>
        <source>Talks to wireless USB disks on the local network. DEVICE is an IPv4 address, a
catalogue name (or the start of one) or a U-code. Add --help to a command, or
see velkorctl(1), for its options. Every command also takes:
-q, --quiet: no progress and no summaries on success; errors are still printed.
-v, --verbose: log failed exchanges and retries (categories velkor.*) to
standard error; QT_LOGGING_RULES is honoured as well.</source>
        <translation>与局域网中的无线U盘通信。DEVICE 是 IPv4 地址、设备列表中的名称（或名称的开头）
或U码。各命令的选项请在命令后加 --help 查看，或见 velkorctl(1)。
每个命令还接受：
-q, --quiet：成功时不显示进度和小结；错误仍会显示。
-v, --verbose：在标准错误上记录失败的通信和重试（类别 velkor.*）；
也遵从 QT_LOGGING_RULES。</translation>
    </message>
    <message>
        <source>commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>exit status: 0 success, 1 device, network or file failure, 2 usage error,
130 interrupted.</source>
        <translation>退出状态：0 成功，1 设备、网络或文件错误，2 用法错误，130 被中断。</translation>
    </message>
    <message>
        <source>read the device file DEVPATH back, hash it and print the journal&apos;s uploads of the same bytes, oldest first: time, PC (host name, or id), action, local path and device (U-code, or address), separated by tabs; when the bytes are a revision of the program library, a line before them names the program and revision and its approval for the device (O1234 r3, approved for K7P by USER; approved for K7P (group LATHES) by USER when a group&apos;s approval holds); exits 0 when a record or a library revision matches, 1 when the copy matches nothing ever sent from this journal nor the library, 2 on a usage error, 3 when the device cannot be reached</source>
        <translation>读回设备文件 DEVPATH，计算它的散列值，并列出传输记录中上传过相同内容的记录，最早的在前：时间、电脑（主机名或 ID）、操作、本地路径和设备（U码或地址），以制表符分隔；内容是程序库中某个版本时，前面先有一行指出程序和版本及其对这台设备的批准（O1234 r3，由 USER 批准用于 K7P；设备组的批准有效时为 O1234 r3，由 USER 批准用于 K7P（设备组 LATHES））；有记录或程序库版本相符时退出状态为 0，这个副本与本传输记录中发送过的任何内容及程序库都不相符时为 1，用法错误时为 2，无法连接设备时为 3</translation>
    </message>
    <message>
        <source>work one cycle and exit</source>
        <translation>只同步一轮后退出</translation>
    </message>
    <message>
        <source>print what the first cycle would upload and delete; change nothing (with --json, as one document)</source>
        <translation>列出第一轮会上传和删除的文件；不做任何改动（加 --json 时输出为一个文档）</translation>
    </message>
    <message>
        <source>fail an upload whose data connection moves nothing for this long (default 30)</source>
        <translation>上传的数据连接这么长时间没有传输任何数据时失败（默认 30）</translation>
    </message>
    <message>
        <source>talk to up to N devices at once, 1 to 64 (default: the setting sync_lanes, else 16)</source>
        <translation>最多同时处理 N 台设备，1 到 64（默认：设置 sync_lanes，否则为 16）</translation>
    </message>
    <message>
        <source>delete from the devices the mirror's copies of files the folder no longer has</source>
        <translation>从设备上删除文件夹中已不存在的文件的同步副本</translation>
    </message>
    <message>
        <source>fail rather than delete more than N of a device's files in one cycle (default: the setting sync_max_delete, else more than half of them or more than 20 fail)</source>
        <translation>一轮要删除一台设备上超过 N 个文件时失败，不删除（默认：设置 sync_max_delete，否则超过一半或超过 20 个时失败）</translation>
    </message>
    <message>
        <source>mirror LOCALDIR onto every fixed-IP device of the catalogue every 10 s, as the sync monitor does, and print the monitor's log; devices are synced side by side, up to N at once (--lanes); an upload whose data connection is silent for SECONDS (default 30) fails; --once works one cycle and exits 1 when a device or a file failed; --dry-run prints, per device, the files the first cycle would upload, replace and delete (and the ones it would refuse to send, and the device files it keeps, with why), changes nothing, and exits 1 when a device could not be listed; nothing is deleted without --delete (the log names what would be); a device file the monitor did not put there is replaced or deleted only in the folder's first cycle on that device ever, and only with --delete; after it only the copies the monitor put there and the device holds as it left them are replaced or deleted: files saved or edited at the machine stay, named in the log, for later runs too; a cycle that would delete too many of a device's files (--max-delete), or whose folder lost its marker file .velkor-sync or its file system (a share no longer mounted), deletes nothing there, lists the files on standard error and exits 1; a file goes out once its writer closed it or its size and time stayed as they are for sync_settle_seconds (default 3), and --once waits for such files first (at most ten settling times); --json prints one document a cycle on standard output (the log then goes to standard error); SIGTERM ends the monitor after the file in hand and exits 0</source>
        <translation>像同步监视那样，每 10 秒把 LOCALDIR 同步到设备列表中的每一台固定IP设备，并输出监视的日志；各设备并行同步，最多同时 N 台（--lanes）；上传的数据连接 SECONDS 秒（默认 30）没有动静时失败；--once 只同步一轮，有设备或文件失败时退出状态为 1；--dry-run 按设备列出第一轮会上传、替换和删除的文件（以及会拒绝发送的文件和会保留的设备文件，并说明原因），不做任何改动，有设备无法列出时退出状态为 1；不加 --delete 时不删除任何文件（日志列出会删除的文件）；不是监视放到设备上的文件，只在这个文件夹在这台设备上的第一轮中、并且加了 --delete 时才会被替换或删除；此后只替换或删除监视放上去、而且设备上仍是原样的副本：在机床上保存或改过的文件保留，日志中会提到，以后的运行也如此；一轮要删除一台设备上太多文件（--max-delete），或者文件夹中没有了标记文件 .velkor-sync、换了文件系统（共享没有挂载）时，不删除这台设备上的任何文件，在标准错误上列出这些文件，退出状态为 1；本地文件在写入它的程序关闭它之后，或者大小和时间在 sync_settle_seconds 秒（默认 3）内没有变化之后才发送，--once 先等这样的文件（最多十个稳定时间）；--json 每轮在标准输出上输出一个文档（日志改到标准错误）；收到 SIGTERM 时做完手上的文件后结束监视，退出状态为 0</translation>
    </message>
    <message>
        <source>fail a file whose data connection moves nothing for this long (default 30)</source>
        <translation>文件的数据连接这么长时间没有传输任何数据时失败（默认 30）</translation>
    </message>
    <message>
        <source>leave files that already exist at the target alone and list them</source>
        <translation>保留目标位置已有的文件，并把它们列出</translation>
    </message>
    <message>
        <source>print {version, files: [{path, local_path, size, sha256, result, result_code}]} on standard output instead of the summary; path is the device file's</source>
        <translation>在标准输出上输出 {version, files: [{path, local_path, size, sha256, result, result_code}]}，代替小结；path 是设备文件的路径</translation>
    </message>
    <message>
        <source>make the target's missing folders instead of failing</source>
        <translation>创建目标缺少的文件夹，而不是报错</translation>
    </message>
    <message>
        <source>download device files and folders (a folder ends in /, &quot;/NC/JOB1/&quot;) into the folder LOCALPATH, folders with everything inside, replacing local files of the same name as cp does (--no-clobber keeps them and lists them as skipped); one device file to a LOCALPATH that is no folder and does not end in / is saved under that name; a missing folder is an error unless --parents makes it; LOCALPATH - writes one device file to standard output as it arrives; a data connection silent for SECONDS (default 30) stalls its file, which is tried once more (two such waits at most); exits 1 and lists the files that failed</source>
        <translation>把设备上的文件和文件夹（文件夹以 / 结尾，“/NC/JOB1/”）下载到文件夹 LOCALPATH 中，文件夹连同其中的一切，像 cp 一样替换同名的本地文件（--no-clobber 保留它们并列为跳过）；只下载一个设备文件、而 LOCALPATH 不是文件夹也不以 / 结尾时，以这个名称保存；文件夹不存在时报错，除非 --parents 创建它；LOCALPATH 为 - 时把一个设备文件在数据到达时写到标准输出；数据连接 SECONDS 秒（默认 30）没有动静时这个文件停滞，会再试一次（最多等两次）；退出状态为 1 并列出失败的文件</translation>
    </message>
    <message>
        <source>check every file on the device afterwards: size compares its size (the default), content reads it back and compares its SHA-256, none skips the check</source>
        <translation>事后核对设备上的每个文件：size 比较大小（默认），content 读回并比较 SHA-256，none 不核对</translation>
    </message>
    <message>
        <source>the same as --verify none</source>
        <translation>与 --verify none 相同</translation>
    </message>
    <message>
        <source>upload local files and folders into the device folder DEVPATH (&quot;/NC/&quot;), folders with everything inside, replacing device files of the same name (whatever their case) as cp does (--no-clobber keeps them and lists them as skipped), then check every file on the device (--verify); the check waits up to SECONDS for a device still writing; one local file to a DEVPATH that is no folder and does not end in / is saved under that name (&quot;/NC/O1234&quot;); a missing folder is an error unless --parents makes it; LOCALPATH - reads standard input into the device file DEVPATH; a data connection silent for SECONDS (default 30) stalls its file, which is tried once more (two such waits at most); exits 1 and lists the files that failed</source>
        <translation>把本地文件和文件夹上传到设备文件夹 DEVPATH（“/NC/”）中，文件夹连同其中的一切，像 cp 一样替换同名的设备文件（不论大小写；--no-clobber 保留它们并列为跳过），然后核对设备上的每个文件（--verify）；核对时最多等 SECONDS 秒，让仍在写入的设备写完；只上传一个本地文件、而 DEVPATH 不是文件夹也不以 / 结尾时，以这个名称保存（“/NC/O1234”）；文件夹不存在时报错，除非 --parents 创建它；LOCALPATH 为 - 时把标准输入读进设备文件 DEVPATH；数据连接 SECONDS 秒（默认 30）没有动静时这个文件停滞，会再试一次（最多等两次）；退出状态为 1 并列出失败的文件</translation>
    </message>
    <message>
        <source>add, collect: the revisions&apos; comment</source>
        <translation>add、collect：版本的说明</translation>
    </message>
    <message>
        <source>approve: the device folder the program belongs in (/)</source>
        <translation>approve：程序在设备上所在的文件夹（/）</translation>
    </message>
    <message>
        <source>the program library of this PC. add: each file becomes a revision of the program of its name (names compare without regard to case); prints NAME rN SHA256-PREFIX a line, and bytes equal to the latest revision add nothing. collect: each device file becomes a revision collected from the catalogued device, as add prints it; exits 3 when the device cannot be reached; a revision collected from a machine waits for review. pending: the revisions waiting for review, one line each: NAME, rN, DEVICE and TIME, tab-separated; --json prints {version, pending: [{name, revision, device, time, sha256, size, comment, approved_rev}]} (approved_rev: the revision approved for that device, null when none). review: approve a pending revision with --approve for its machine (or for the DEVICEs or @GROUPs given), or set it aside with --set-aside; it stays in the library either way. log: the program&apos;s revisions, newest first, then its approvals and withdrawals; --json prints {version, name, revisions, approvals, approved}. diff: a unified diff of two revisions (of REV and the latest one when only one is given); exits 0 when they are the same, 1 when they differ, 2 on trouble. approve: approve revision REV (r3 or 3) for catalogued devices, in the folder DEVPATH there; a device holds one approved revision of a program. A DEVICE of @GROUP names a group of devices: its approval covers the members it has then and later; a device&apos;s own approval wins over its group&apos;s, and of two groups&apos; approvals the later wins. withdraw: withdraw the program&apos;s approval for the devices (or @GROUP); the history keeps both. group: with devices, adds them to the group (made when new); with a group alone, lists its members; with nothing, lists the groups. ungroup: takes the devices out of the group. status: what the devices (those with approvals, when none are given) hold of their approved programs, one line each: DEVICE, NAME, STATE (current, outdated, modified, missing, or unknown for a file the library does not know) and the revision the device holds, tab-separated; --json prints {version, devices: [{device, ucode, programs: [{name, state, approved_rev, device_rev, group}]}]} (group: the group whose approval holds, null for the device&apos;s own); @GROUP names its members; exits 0 when every program is current, 1 when one is not, 3 when a device cannot be reached. release: send the approved revisions the devices miss or hold in an earlier revision (read back and journalled), by the same approvals as status (@GROUP names its members), after showing the plan and asking on a terminal (--yes: without asking; refused when not on a terminal); a copy changed at the machine is kept unless --replace-modified names it (and then collected into the library first, waiting for review, and kept when that fails), files the library does not know are never touched, and a file that changed on the device since the plan was made is kept and named; --json prints {version, devices: [{device, ucode, plan: [{name, path, state, step, approved_rev, device_rev}], results: [{name, revision, path, result, text}]}]}; exits 0 when every program is current afterwards, 1 when one is not, 3 when a device cannot be reached. serve: answers the programs requested at the machines&apos; controls and collects the copies changed there, for the devices with approvals (or those given), visiting each every --interval seconds until SIGTERM or Ctrl-C: a request is a file named as the setting request_program says (O9999; patterns with *, comma-separated) whose first comment names a program, (REQ O1234), (REQ PART-A.NC) or (PRG=1234) (the setting request_forms); the approved revision is sent to the approval&apos;s folder, read back, and the request replaced by the answer, (SENT O1234 R3 2026-12-14 14:05), (NOT APPROVED O1234 FOR THIS MACHINE), (UNKNOWN PROGRAM O1234) or (FAILED O1234 ...); one service serves a request however many watch the device; a copy changed at the machine that no revision holds is collected as a revision; prints DEVICE and what happened, tab-separated, a line each; exits 0 when stopped by SIGTERM or after --once, 3 when a device whose address the router hands out cannot be found at the start, or with --once when a device could not be reached</source>
        <translation>本电脑的程序库。add：每个文件成为与其名称相同的程序的一个新版本（名称比较不区分大小写）；每行输出 NAME rN SHA256-PREFIX，与最新版本相同的内容不会添加。collect：每个设备文件成为从设备列表中的设备收集的版本，输出同 add；无法连接设备时退出状态为 3；从机床收回的版本待审核。pending：待审核的版本，每行一个：NAME、rN、DEVICE 和 TIME，以制表符分隔；--json 输出 {version, pending: [{name, revision, device, time, sha256, size, comment, approved_rev}]}（approved_rev：批准给该设备的版本，没有时为 null）。review：用 --approve 为其机床（或为给出的 DEVICE 或 @GROUP）批准待审核的版本，或用 --set-aside 搁置它；两种情况下它都留在程序库中。log：程序的各个版本，最新的在前，然后是批准和撤销批准的记录；--json 输出 {version, name, revisions, approvals, approved}。diff：两个版本的统一格式差异（只给出一个版本时与最新版本比较）；相同时退出状态为 0，不同时为 1，出错时为 2。approve：把版本 REV（r3 或 3）批准用于设备列表中的设备，放在其文件夹 DEVPATH 中；一台设备对一个程序只有一个批准版本。写作 @GROUP 的 DEVICE 是一个设备组：其批准适用于组中现在和以后加入的设备；设备自己的批准优先于其所在组的批准，两个组的批准以较晚者为准。withdraw：撤销程序对这些设备（或 @GROUP）的批准；历史记录两者都保留。group：给出设备时把它们加入设备组（不存在时创建）；只给出组名时列出其成员；不带参数时列出所有设备组。ungroup：把设备移出设备组。status：这些设备（未给出时为有批准的设备）上批准程序的情况，每行一个：DEVICE、NAME、STATE（current、outdated、modified、missing，程序库不知道的文件为 unknown）和设备上的版本，以制表符分隔；--json 输出 {version, devices: [{device, ucode, programs: [{name, state, approved_rev, device_rev, group}]}]}（group：批准所来自的设备组，设备自己的批准为 null）；@GROUP 表示该组的成员；所有程序都是 current 时退出状态为 0，有不是的为 1，无法连接设备时为 3。release：按与 status 相同的批准（@GROUP 指其成员），把批准的版本发送到设备上缺少的或版本较旧的地方（读回核对并记入传输记录），先显示计划并在终端上询问（--yes：不询问；不在终端上时拒绝）；在机床上修改过的副本会保留，除非 --replace-modified 指名它（那时先把它收回到程序库中待审核，收回失败则保留）；程序库不知道的文件从不改动；计划之后在设备上有改动的文件会保留并指名；--json 输出 {version, devices: [{device, ucode, plan: [{name, path, state, step, approved_rev, device_rev}], results: [{name, revision, path, result, text}]}]}；之后所有程序都是 current 时退出状态为 0，有不是的为 1，无法连接设备时为 3。serve：回复机床控制器上请求的程序，并收回机床上修改的程序，服务有批准的设备（或给出的设备），每隔 --interval 秒访问每台设备，直到 SIGTERM 或 Ctrl-C：请求是按设置 request_program 命名的文件（O9999；可用 * 的模式，以逗号分隔），其第一个注释指明程序：(REQ O1234)、(REQ PART-A.NC) 或 (PRG=1234)（设置 request_forms）；批准的版本发送到批准的文件夹并读回核对，请求文件被回复取代：(SENT O1234 R3 2026-12-14 14:05)、(NOT APPROVED O1234 FOR THIS MACHINE)、(UNKNOWN PROGRAM O1234) 或 (FAILED O1234 ...)；无论几个服务监视同一台设备，一个请求只处理一次；机床上修改、没有任何版本与之相同的程序被收回为一个版本；每件事输出一行：设备和经过，以制表符分隔；被 SIGTERM 停止或 --once 完成时退出状态为 0，开始时找不到由路由器分配地址的设备、或加 --once 时有设备无法连接时为 3</translation>
    </message>
    <message>
        <source>confirm by name that the kept file PATH in the root of DEVICE (its code or address) may be replaced, or with --delete deleted, while it stays as the device lists it now; stored for later runs; may be given more than once</source>
        <translation>按名称确认：设备 DEVICE（U码或地址）根目录中保留的文件 PATH 可以被替换（加 --delete 时可以删除），只要它仍如设备现在所列；确认会保存给之后的运行；可以给出多次</translation>
    </message>
    <message>
        <source>release: print the plan, send nothing</source>
        <translation>release：只显示计划，不发送</translation>
    </message>
    <message>
        <source>release: send as planned without asking</source>
        <translation>release：按计划发送，不询问</translation>
    </message>
    <message>
        <source>release: confirm by name that the copy DEVPATH changed at the machine DEVICE may be replaced by the approved revision, while the device still holds it as the plan shows it; may be given more than once</source>
        <translation>release：按名称确认设备 DEVICE 上在机床上修改过的 DEVPATH 可以用批准的版本替换（只要设备上的它仍与计划所示一致）；可多次给出</translation>
    </message>
    <message>
        <source>review: approve the revision for its machine, or for the DEVICEs given</source>
        <translation>review：为其机床批准该版本，或为给出的 DEVICE 批准</translation>
    </message>
    <message>
        <source>review: set the revision aside, approved nowhere</source>
        <translation>review：搁置该版本，不批准用于任何设备</translation>
    </message>
</context>
<context>
    <name>DbCommands</name>
    <message>
        <source>设置“database”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库：%1（工厂数据库，来自%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器：有应答，PostgreSQL %1，数据库结构版本 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器：%1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表：工厂数据库是新的或已被替换；本电脑列出上次读取的副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录在 %2 中等待</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录等待另一个工厂数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录被服务器拒绝，已另行保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库：本电脑上的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>传输记录：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是连接地址：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仍有 %1 条传输记录等待发送到工厂数据库；本电脑再次使用它时会发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已设置 VELKOR_DATABASE，设置期间以它为准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未设置工厂数据库：请运行 velkorctl db use URI，或设置 VELKOR_DATABASE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已从本电脑上次读取的副本恢复到 %1：%2 台设备，%3 个快捷方式（原有内容保持不变）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已复制到 %1：%2 台设备，%3 个快捷方式，%4 条传输记录，%5 个同步路径（原有内容保持不变）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2：%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceIdentity</name>
    <message>
        <source>%1（U码 %2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（U码 %2，地址 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceProber</name>
    <message>
        <source>在%1秒内没有应答。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceProgramStatusTexts</name>
    <message>
        <source>已是批准版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本较旧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机床上已修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不在程序库中</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceStatus</name>
    <message>
        <source>在线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>离线</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另一台设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从未</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态：%1
地址：%2
U码：%3
最后在线：%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
最后错误：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscoveryCommands</name>
    <message>
        <source>--timeout %1 按毫秒读取；--timeout 现在以秒为单位（--timeout %2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是 U码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂数据库是新的或已被替换；列出的是本电脑上次读取的设备列表副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接工厂数据库；列出的是本电脑上次读取的设备列表副本</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileToolsService</name>
    <message>
        <source>无法打开编辑器。请在 工具 → 设置… → 编辑器 中选择编辑器。本地副本：%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalCommands</name>
    <message>
        <source>已删除 %1 条早于 %2 天的记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DAYS 应是正整数（天数）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>多余的参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--prune 不能与其它选项一起使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是日期（YYYY-MM-DD）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalModel</name>
    <message>
        <source>成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备路径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地路径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小(字节)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用时(秒)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电脑</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalRecord</name>
    <message>
        <source>上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小不符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比较</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内容不符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>被其它传输改写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建空文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置U盘模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模拟插拔</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryApprovalTexts</name>
    <message>
        <source>批准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤销批准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备文件夹以 / 开头</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>组名为 1 到 %1 个字符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>组名不含控制字符和 @</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryCommands</name>
    <message>
        <source>应是 1 到 86400 之间的秒数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有设备有批准的程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此子命令不接受该选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>与最新版本 %1 相同，未添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是版本（r3 或 3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不在设备列表中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 已批准用于 %3（%4）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 已是 %3 的批准版本，未作更改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 已撤销对 %2 的批准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是 library 的子命令</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法确认设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  要替换它请加上 --replace-modified %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要按上面的计划发送 %1 个文件吗？[y/N] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/%2 正在发送 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试运行不发送，不能同时使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应是 设备:设备路径，例如 K7P:/O1234</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这台设备不在要发布的设备中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不在终端上，无法询问；确认计划后请加上 --yes （先用 --dry-run 查看计划）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上没有这个在机床上修改过的程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有要发送的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未发送任何文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加 --json 时不能询问：请加上 --yes 或 --dry-run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备加入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不在设备组 %1 中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备移出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请给出 --approve 或 --set-aside 之一</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 已搁置，仍在程序库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>与已有版本 %1 相同，未添加</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryRevisionTexts</name>
    <message>
        <source>添加的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从机床收回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从机床收回 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>待审核</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已搁置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已批准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryTexts</name>
    <message>
        <source>不是可用的程序名称：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库中没有程序 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序 %1 没有版本 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序 %1 没有批准给设备 %2 的版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取文件 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件 %1 在读取期间被修改，未加入程序库；请重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件 %1 超过 256 MiB，程序库不收录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入程序库 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序 %1 版本 %2 的内容已损坏（SHA-256 不符）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库数据库出错：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库文件 %1 的结构版本是 %2，比本程序的 %3 新：它保持原样；请在这台电脑上更新 Velkor Nav</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库文件 %1 被另一个程序占用，请稍后重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库在工厂数据库 %1 中，现在无法使用：%2；什么也没有更改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是可用的设备文件夹 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是可用的设备组名称 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有设备组 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序 %1 对设备 %2 的批准来自设备组 %3：请撤销该组的批准，或将设备移出该组</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序 %1 的版本 %2 不在待审核中</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkCommands</name>
    <message>
        <source>设备仍处于模式 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要删除文件夹，请在路径末尾加 /：%1/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要删除文件，请去掉路径末尾的 /。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1；U盘正在使用，加 --force 仍会重新插入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不会删除设备的根文件夹；请给出其中要删除的条目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>根文件夹不能改名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹不能移到它自己里面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模式应是 1、0 或 -1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineCopyCollector</name>
    <message>
        <source>从 %1 收集</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上没有这个文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是文件夹，不是文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已添加 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 与最新版本 %2 相同，未添加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 与已有版本 %2 相同，未添加</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velkor Nav v0.9d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷工具栏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组网</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定要删除 *所有* 设备与快捷方式吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定要清空所有快捷方式吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送到设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下面的工作还没有完成：
%1

关闭会停止它们；没有传完的文件在传输记录中记为“已取消”。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止并关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”正在传输文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步监视正在运行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编辑的文件 %1 正在传输（修改会保留，下次启动时可以再上传）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清空设备列表(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加设备(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组网(&amp;N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级最新软件(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>传输记录(&amp;J)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序库(&amp;L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备与快捷方式(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷方式(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置(&amp;S)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlantSettingsPage</name>
    <message>
        <source>本电脑的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂数据库，连接地址：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制本电脑的数据到这个数据库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更改在下次启动客户端时生效。密码请写在 ~/.pgpass 中，不要写在地址里。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>环境变量 VELKOR_DATABASE 已设置，由它决定使用哪个数据库。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取数据库的状态…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>现在使用：本电脑的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>现在使用：工厂数据库 %1，服务器应答（PostgreSQL %2）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>现在使用：工厂数据库 %1，服务器没有应答：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本电脑上有 %1 条传输记录等待发送到服务器。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请填写工厂数据库的连接地址。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在连接 %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这不是有效的连接地址：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法连接到这个数据库：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库应答了，但拒绝了这台电脑：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接成功。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在复制本电脑的数据…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制失败：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已复制：%1 个设备，%2 个快捷方式，%3 条传输记录，%4 个同步路径。数据库中原有的内容保持不变。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表、快捷方式、传输记录和同步状态可以保存在本电脑上，也可以保存在全厂共用的 PostgreSQL 数据库中。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramNameTexts</name>
    <message>
        <source>名称为空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称中不能有 /</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QBroDlg</name>
    <message>
        <source>同步测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前固定IP设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置监视目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除操作记录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择被监视的目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目录设置完毕，请开始监视</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>尚未设置监视目录，请先设置监视目录。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每10s扫描一次变动，监视开始...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取各设备上的文件，计算第一轮同步的预览…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有确认预览，监视没有开始，设备上的文件没有改动。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览已确认：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除已暂停</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监视目录中已没有下面这些文件，但本轮同步没有从设备上删除它们（原因见记录）：
%1

要从设备上删除它们吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有确认删除，设备上的这些文件保留。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已确认删除，下一轮同步删除设备上仍未改动的这些文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监视正在运行。关闭窗口会停止监视，正在发送的文件不会发送完。
要停止监视并关闭窗口吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>预览已取消，监视没有开始，设备上的文件没有改动。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在停止：正在发送的文件发送完后，监视结束。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>发送到设备</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistrySettings</name>
    <message>
        <source>含有不属于设置文件的字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>格式错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有一项可读的设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置文件 %1 无法读取：%2。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法为它保存副本。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已保存一份副本：%1。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表和设置暂时从空白开始；新添加的设备会写入新的设置文件。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplaceQuestion</name>
    <message>
        <source>大小未知</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2字节）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改时间未知</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2，%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（较新）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultCode</name>
    <message>
        <source>执行成功。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：卡头未插入主机。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：执行命令错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：等待卡挂载到USB。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：等待卡挂载到主机。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：用户终止操作。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：切换模式错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：执行超时。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：执行错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF卡头：空闲。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信：设备正在忙。稍后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信：接收返回数据超时，可能网速太慢。稍后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信：网络数据无法到达目标设备。稍后重试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地文件错误，可能它正被其它程序独占读写。请检查。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命令：未知命令，尚未实现。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发生了其它错误，错误代码为：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作已取消。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信：传输停滞，数据连接长时间没有进展。稍后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：不是普通文件（管道、套接字或设备文件），已跳过。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的文件大小与本地不符。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地文件无法读取，请检查它是否存在及读取权限。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地文件在发送过程中变短了。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：文件大于4GB，设备无法保存。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：另一个本地文件与它只有大小写不同，设备上只能保存其中一个。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备报告了错误。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称含有换行等控制字符，不能在设备与电脑之间传输。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径太长，无法发送到设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备路径不能含有“.”或“..”。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>本地文件名不是有效的 UTF-8 编码，无法原样发送到设备。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地磁盘已满。请腾出空间后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地文件系统是只读的，无法写入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：没有读写这个本地文件或文件夹的权限。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地文件名或路径太长。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：这个名称在本电脑上不安全：名称不能是“.”或“..”，也不能含有“/”或空字符。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地目标是符号链接，不会写到它指向的位置。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地文件操作失败。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有两个来源会写到同一个位置，已拒绝。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹层次太深（可能是设备列出的文件夹循环），已停止。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地文件夹无法读取，其中的文件没有传输。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是可用的 IPv4 单播地址。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>存储读写错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径被设备拒绝</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径中的一部分不是文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备存储空间已满</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备报告错误 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1（%2）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地路径中的一部分是文件，不是文件夹。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的文件已被其它传输改写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的文件内容与发送的不一致：读回的数据有错。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标位置已有同名文件，已跳过，没有替换。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同名文件已存在。请换一个名字。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件：本地已有同名的文件夹，文件不能替换它。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个地址上回答的不是目录中的那台设备，没有读写任何文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信：设备回答的数据端口不可用（超出 1–65535，或是设备自己的命令、查找或固件端口），没有传输任何数据。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上这个名称是另一种条目（文件或文件夹），或文件和文件夹同名，无法确定会删除哪一个，没有删除。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已开始，等待设备的结果。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备没有回答，不知道它是否已经完成。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信：设备的回答无法识别（格式或内容不对）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信：设备中断了连接（连接被重置）。稍后重试。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信：%1 上的设备回答的数据端口不可用（超出 1–65535，或是设备自己的命令、查找或固件端口），没有传输任何数据。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendList</name>
    <message>
        <source>没有要发送的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：文件不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：无法读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：不是普通文件（管道、套接字或设备文件）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下文件无法发送，什么都没有发送：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncCommands</name>
    <message>
        <source>无法打开文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监视模块在 %1 秒内没有结束，随程序一起结束</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法接收中断信号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试运行：不发送也不删除任何文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未加 --delete，本轮不删除列为删除的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹中没有文件：第一轮不删除任何文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法列出设备上的文件：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已是最新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个待上传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个待替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个待删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个拒绝发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>也由 %1 镜像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拒绝 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应是 1 到 %1 之间的数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应是 0 或更大的整数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有给出文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只能给出一个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试运行不记下确认，不能同时使用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应是 设备:文件名，文件在设备的根目录中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步的设备中没有这台设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 个暂不删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>暂不删除 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncPreview</name>
    <message>
        <source>监视目录里没有监视标记文件%1，可能没有挂载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>监视目录已不在原来的文件系统上，可能没有挂载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要删除 %1 个文件（共 %2 个同步的文件），超过了限定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferCommands</name>
    <message>
        <source>已中断：%1 个文件中有 %2 个已到达</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的文件在读取期间被改动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法列出设备上的文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法搜索本地文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法确定目标位置已有哪些文件：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已下载 %1/%2 个文件，%3，用时 %4 秒（%5/秒）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已上传 %1/%2 个文件，%3，用时 %4 秒（%5/秒）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跳过 1 个已存在的文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跳过 %1 个已存在的文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹不存在（--parents 可以创建它）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在搜索：%1 个文件，%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>应是 size、content 或 none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准输出只能接收一个设备文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准输入只能写到设备上的文件，不能写到文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准输出用来传送文件，不能同时用 --json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标准输入只能单独写到一个设备文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>正在运行的 Velkor Nav 没有响应</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置文件无法读取</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CtlArguments</name>
    <message>
        <source>未知选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个选项不带值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缺少这个选项的值</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiffCommands</name>
    <message>
        <source>设备上没有这个文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalJournalSchema</name>
    <message>
        <source>日志文件 %1 的结构版本是 %2，比本程序的 %3 新：它保持原样；请在这台电脑上更新 Velkor Nav</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlantDatabase</name>
    <message>
        <source>不是 postgresql:// 连接地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 的值含有“;”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂数据库的结构版本是 %1，比本程序的 %2 新：请在这台电脑上更新 Velkor Nav</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>工厂数据库需要结构版本 %1，这个角色无权创建它（请以它的所有者运行 velkorctl db migrate）：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库结构：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器刚才没有回应</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>这个角色可以读取工厂数据库，但不能写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有回应</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拒绝了登录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拒绝了：这个角色无权这样做</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库结构比本程序的新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有这个角色可用的数据库结构</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拒绝了这项操作</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlantSetup</name>
    <message>
        <source>无法把设置写入 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表没有复制：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>传输记录没有复制：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步状态没有复制</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordFile</name>
    <message>
        <source>密码无法保存到 %1：请自己写进去（host:port:database:user:password，权限 0600），连接地址中不要带密码</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlantCatalogueStore</name>
    <message>
        <source>工厂数据库是新的或已被替换：本电脑保留上次读取的设备列表副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MirrorOwnership</name>
    <message>
        <source>不是从监视目录发送的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送后在设备上改过</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上次预览之后在设备上有了变动</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgLibraryRelease</name>
    <message>
        <source>发布批准的版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>计划</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取设备上的程序…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不知道设备的地址：请先在设备列表中连接它</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在发送 %1 …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有要发送的文件。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>将发送 %1 个文件；%2 个在机床上已修改的文件发送时会逐个询问（默认保留）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备 %1 上的 %2 在机床上已修改，与批准的 %3 r%4 不同。
要用批准的版本替换它吗？替换前，机床上的副本先收回到程序库（待审核）；收回失败则保留。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机床上已修改</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有要发送的文件：在机床上已修改的文件都保留。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在发送…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在停止：当前的文件不会在设备上完成…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已停止：已发送 %1 个文件，%2 个未发送。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已发送 %1 个文件，%2 个未发送。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已保留：未确认替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留了 %1 个在机床上已修改的文件。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryOrigin</name>
    <message>
        <source>%1 %2，由 %4 批准用于 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2（%3 的批准版本是 r%4）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2（未批准用于 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2，由 %4 批准用于 %3（设备组 %5）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramRelease</name>
    <message>
        <source>发送 %1 %2 到 %3（缺少）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用 %1 %2 替换 %3（设备上是 %4，版本较旧）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>用 %1 %2 替换 %3（机床上已修改，已确认替换）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留 %1：机床上已修改；要替换请按名称确认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2：已是批准版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不动 %1：不在程序库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 在预览之后出现在设备上，保留，未发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 在预览之后已不在设备上，未发送</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 在预览之后有改动，保留，未替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已发送 %1 r%2 到 %3，已读回核对</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 未发送：已停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 未能发送：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机床上的副本已收回为 %1 r%2（待审核）；</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 未能收回到程序库，未替换：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留 %1：机床上已修改，程序库中已有它（%2 %3）；要替换请按名称确认</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryMatrix</name>
    <message>
        <source>读取设备(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备（行）持有的已批准程序（列）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已读取 %1 台设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取程序库…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址未知</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取 %1 台设备…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无应答</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>出错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已读取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准 r%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备上 r%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>来自设备组 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryReviewPanel</name>
    <message>
        <source>批准用于该机床</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>也批准用于其他设备…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搁置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机床</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收回时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>说明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有待审核的版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该机床没有批准的版本，无可比较</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 已批准用于 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 已搁置，仍在程序库中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准 %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>除 %1 外，还要批准用于哪些设备和设备组？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryStateColumn</name>
    <message>
        <source>未读取校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是程序库中的版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未批准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准 r%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgLibraryGroups</name>
    <message>
        <source>加入设备组(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移出设备组(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组名称（新的名称即新建）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U码，多个用空格分开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成员：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备列表中的设备：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不是 U码：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择设备列表中的设备或输入 U码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备加入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备移出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择要移出的成员</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MachineRequestDevice</name>
    <message>
        <source>没有地址，无法连接设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备又有应答了</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未能从机床收回 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>从机床收回 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>批准在处理期间有变化，请在机床上重新请求</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 在机床上已修改且未能收回，未替换</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请求在处理期间已改动，未回复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法读取机床请求 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：已由 %3 上的服务处理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未批准用于这台设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3；未能回复：%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3；已回复 %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDlgLibraryService</name>
    <message>
        <source>服务机床请求</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在停止：正在处理的设备处理完后停止…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在服务：机床上保存的请求会自动回复，机床上修改的程序会收回程序库</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未在服务</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有设备有批准的程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始服务 %1 台设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已停止服务</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RevisionDiffView</name>
    <message>
        <source>%1：第一个不同的字节在偏移 %2 处</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
